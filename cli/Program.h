#pragma once

#include "cli/Commands.h"

#include <span>
#include <string>

namespace lunisol::cli {

// What a run gives: the status (0 done, 1 bad input, 2 a file or folder that cannot be read
// or written), standard output's text and standard error's lines: the one that says why it
// failed, or those of the event files it skipped.
struct RunResult {
    int Status = 0;
    std::string Out;
    std::string Error;
};

// Runs the command that the words (argv without the program's name) name. With -o the output
// goes to that file, written whole or not at all, and Out stays empty; so it does where
// `standardOutput` is given, which then takes the output piece by piece as it is made.
RunResult RunProgram(std::span<const std::string> words, const Context& context,
                     const TextSink& standardOutput = {});

} // namespace lunisol::cli
