// Updates the holiday data from the community's yearly files: what `lunisol --update-holidays`
// and the tray's «更新节假日数据» run. No window, no display: it runs beside a running window,
// which takes the new rows from its data folder by itself.
//
// Exit status: 0 updated or nothing to update, 1 the data could not be had, 2 bad use.
#include "calendar/Translate.h"
#include "update/HolidayUpdate.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    // The window's locale, which it passes on: the messages in the user's language.
    lunisol::StartTranslations();
    if (argc > 1) {
        std::cerr << lunisol::Fill(lunisol::Tr("lunisol --update-holidays takes no arguments: %1"),
                                   {argv[1]})
                  << "\n";
        return 2;
    }
    std::string error;
    const lunisol::HolidayUpdateRequest request = lunisol::HolidayUpdateOfThisProcess(error);
    if (!error.empty()) {
        std::cerr << "lunisol: " << error << '\n';
        return 2;
    }
    const lunisol::HolidayUpdateResult result = lunisol::UpdateHolidays(request);
    if (result.Status == lunisol::HolidayUpdateResult::TStatus::Failed) {
        std::cerr << result.Message << '\n';
        return 1;
    }
    std::cout << result.Message << '\n';
    return 0;
}
