// lunisol-cal's grammar and commands on any words: a status of 0, 1 or 2, on bad input one
// line on standard error and nothing on standard output.
#include "FuzzSupport.h"

#include "cli/Program.h"
#include "cli/TextWidth.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lunisol;
    FuzzedDataProvider in(data, size);
    cli::Context context;
    context.Now = in.ConsumeFloatingPointInRange<double>(kFirstDay, kLastDay + 0.999);
    context.Terminal = in.ConsumeBool();
    context.FirstWeekday = in.ConsumeIntegralInRange<int>(1, 7);
    std::vector<std::string> words;
    while (in.remaining_bytes() > 0 && words.size() < 8) {
        std::string word = in.ConsumeRandomLengthString(24);
        // No files: -o and import would write wherever the words say.
        if (word.starts_with("-o") || word.starts_with("--o") || word == "import")
            continue;
        words.push_back(std::move(word));
    }
    const cli::RunResult r = cli::RunProgram(words, context);
    if (r.Status < 0 || r.Status > 2)
        std::abort();
    // Bad input: one line and no output. Otherwise standard error holds only the event files
    // skipped (an events folder named with --dir), a line each.
    if (r.Status == 1 && (!r.Out.empty() || r.Error.find('\n') != r.Error.size() - 1))
        std::abort();
    for (size_t at = 0; at < r.Error.size(); at = r.Error.find('\n', at) + 1)
        if (r.Error.compare(at, 13, "lunisol-cal: ") != 0 ||
            r.Error.find('\n', at) == std::string::npos)
            std::abort();
    for (const std::string& word : words)
        cli::DisplayWidth(word);
    return 0;
}
