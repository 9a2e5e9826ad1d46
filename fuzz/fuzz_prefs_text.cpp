// The preference text parser: any bytes read or refused, and whatever reads writes back to the same values,
// indented or not.
#include "FuzzInput.h"
#include "engine/core/Log.h"
#include "engine/io/PrefsText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // libFuzzer calls this function once, before the first input, so the setting covers the run.
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string reason;
    std::vector<std::string> leftOut;
    const auto values = engine::PrefsText::Parse(fuzz::Text(data, size), reason, leftOut);
    if (!values) {
        if (reason.empty())
            fuzz::Broken("a refused text gives no reason");
        return 0;
    }
    const std::string text = engine::PrefsText::Format(*values);
    std::vector<std::string> leftOutAgain;
    const auto again = engine::PrefsText::Parse(text, reason, leftOutAgain);
    if (!again || !leftOutAgain.empty())
        fuzz::Broken("the store's own text does not read back whole");
    if (again->ints != values->ints || again->strings != values->strings || again->floats != values->floats)
        fuzz::Broken("the store's own text reads back to other values");
    if (engine::PrefsText::Format(*again) != text)
        fuzz::Broken("one store gives two texts");
    // The text without indents, written when the indented one would be too large to read back, reads back too.
    const std::string compact = engine::PrefsText::Format(*values, engine::PrefsText::Layout::Compact);
    const auto fromCompact = engine::PrefsText::Parse(compact, reason, leftOutAgain);
    if (!fromCompact || !leftOutAgain.empty() || fromCompact->ints != values->ints ||
        fromCompact->strings != values->strings || fromCompact->floats != values->floats)
        fuzz::Broken("the store's text without indents does not read back to the same values");
    if (compact.size() > text.size())
        fuzz::Broken("the text without indents is longer");
    return 0;
}
