#include "cli/Program.h"

#include "calendar/AtomicFile.h"
#include "calendar/Translate.h"

namespace lunisol::cli {

namespace {

constexpr std::string_view kName = "lunisol-cal: ";

// A first word that is no option and no number names a command.
bool NamesCommand(const std::string& word) {
    return !word.empty() && word[0] != '-' && (word[0] < '0' || word[0] > '9');
}

// "day, lunar, bar": the table's, so that a new command is named as soon as it is there.
std::string CommandNames() {
    std::string names;
    for (const Command& command : Commands())
        if (!command.Name.empty())
            names += (names.empty() ? "" : ", ") + std::string(command.Name);
    return names;
}

// The message as one line whatever the words it quotes hold: control characters (a line break
// in an argument, an escape sequence) written as \n, \t or \xNN.
std::string OneLine(std::string_view message) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            line += "\\n";
        else if (c == '\t')
            line += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            line += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
        else
            line += c;
    }
    return line;
}

} // namespace

RunResult RunProgram(std::span<const std::string> words, const Context& context,
                     const TextSink& standardOutput) {
    RunResult result;
    try {
        const Command* command = FindCommand("");
        if (!words.empty() && NamesCommand(words[0])) {
            command = FindCommand(words[0]);
            if (command == nullptr)
                throw UsageError(
                    Fill(Tr("unknown command %1 (commands: %2; without one, the month)"),
                         {"'" + words[0] + "'", CommandNames()}));
            words = words.subspan(1);
        }
        const ParsedArguments arguments = ParseArguments(words, command->Options);
        if (arguments.Has("--help")) {
            result.Out = UsageText();
            return result;
        }
        if (arguments.Has("--version")) {
            result.Out = VersionText();
            return result;
        }
        Diagnostics diagnostics;
        const auto path = arguments.Value("--output");
        if (path && path->empty())
            throw UsageError(Tr("option '-o' needs a file name"));
        ContentWriter write;
        std::string out;
        if (command->Streamed) {
            write = command->Streamed(arguments, context, diagnostics);
        } else {
            out = command->Run(arguments, context, diagnostics);
            write = [&out](const TextSink& sink) { sink(out); };
        }
        if (path && *path != "-") {
            if (const std::string why = WriteFileAtomically(*path, write); !why.empty())
                throw FileError(why);
        } else if (standardOutput) {
            write(standardOutput);
        } else if (command->Streamed) {
            write([&result](std::string_view piece) { result.Out += piece; });
        } else {
            result.Out = std::move(out);
        }
        // The files skipped, each once, below the output they did not stop.
        result.Status = diagnostics.Status;
        size_t start = 0;
        while (start < diagnostics.Lines.size()) {
            const size_t end = diagnostics.Lines.find('\n', start);
            result.Error +=
                std::string(kName) +
                OneLine(std::string_view(diagnostics.Lines).substr(start, end - start)) + "\n";
            start = end == std::string::npos ? end : end + 1;
        }
    } catch (const UsageError& e) {
        result = {1, {}, std::string(kName) + OneLine(e.what()) + "\n"};
    } catch (const FileError& e) {
        result = {2, {}, std::string(kName) + OneLine(e.what()) + "\n"};
    }
    return result;
}

} // namespace lunisol::cli
