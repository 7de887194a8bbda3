// Any bytes as the shown-reminders state file: the reader says at most one line about it,
// naming the file, and what it takes, written back, reads back the same without a word.
#include "FuzzCheck.h"
#include "events/Reminders.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lunisol::events;
    static const std::string path = "/tmp/lunisol-fuzz-shown-" + std::to_string(::getpid());
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        Check(std::fwrite(data, 1, size, file) == size);
        std::fclose(file);
    }
    std::vector<std::string> errors;
    const auto sink = [&errors](const std::string& e) { errors.push_back(e); };
    const TShownReminders shown = TShownReminders::Load(path, sink);
    Check(errors.size() <= 1);
    for (const std::string& error : errors)
        Check(error.starts_with(path + ": ") && error.find('\n') == std::string::npos);

    // Nothing pruned: every day counts as recent.
    Check(shown.Save(path, lunisol::CalendarDay{std::numeric_limits<int32_t>::min() / 2}).empty());
    errors.clear();
    Check(TShownReminders::Load(path, sink).Size() == shown.Size() && errors.empty());
    return 0;
}
