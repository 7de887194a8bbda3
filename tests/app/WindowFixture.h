#pragma once

#include "app/Application.h"
#include "app/tray/TrayCheck.h"
#include "app/window/Unit1.h"
#include "TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace lunisol::test {

// The window opened at a fixed moment; its error reports are recorded instead of shown, and
// the notification area is there while `tray` says so.
class WindowFixture : public CleanServices {
protected:
    void SetUp() override {
        SetTrayCheck([this] { return tray; });
        TApplication::SetErrorReport([this](const std::string& m) { errors.push_back(m); });
    }
    void TearDown() override {
        form.reset();
        SetTrayCheck({});
        TApplication::SetErrorReport({});
        CleanServices::TearDown();
    }
    void OpenWindow(DateSerial now) {
        SetClock([now] { return now; });
        form = std::make_unique<TForm1>();
    }

    bool tray = true;
    std::vector<std::string> errors;
    std::unique_ptr<TForm1> form;
};

} // namespace lunisol::test
