// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/OptionsFileFuzz.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -o /tmp/OptionsFileFuzz
//   /tmp/OptionsFileFuzz -max_total_time=180 -max_len=4096 /tmp/options-corpus
// The input is an options file: it is read, every entry and known option is queried by each
// typed reader, and the text is written out. Then the input, cut at its first zero byte, is
// stored as a string value: what the writer writes must read back as exactly that value.
#include "qz/util/IOptionsFileModifierErrorListener.h"
#include "qz/util/OptionsFileModifier.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using qz::util::OptionsFileModifier;

class QuietListener : public qz::util::IOptionsFileModifierErrorListener
{
public:
    void onWarning(const char*) override {}
    void onError(const char*) override {}
    void onErrorAtLine(const char*, int lineNumber) override
    {
        if (lineNumber < 1) {
            std::abort();
        }
    }
};

std::string written(const OptionsFileModifier& options)
{
    static std::vector<char> buffer(1 << 20);
    const int length = options.writeToBuffer(buffer.data(), static_cast<int>(buffer.size()));
    return length < 0 ? std::string() : std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietListener listener;
    const char* text = reinterpret_cast<const char*>(data);
    {
        OptionsFileModifier options(&listener);
        if (!options.loadFromMemory(text, size)) {
            std::abort();
        }
        for (int i = 0; i < options.getOptionCount(); ++i) {
            const char* module = nullptr;
            const char* property = nullptr;
            if (options.getOptionAt(i, &module, &property)) {
                options.getInt(module, property);
                options.getBool(module, property);
                options.getFloat(module, property);
                options.getString(module, property);
            }
        }
        options.getInt("renderingModule", "ScreenWidth");
        options.getString("localeModule", "GuiLanguage");
        written(options);
    }

    // The writer's own escapes must bring any value back unchanged.
    const std::string value(text, strnlen(text, size));
    OptionsFileModifier writer;
    writer.setString("localeModule", "GuiLanguage", value.c_str());
    const std::string file = written(writer);
    const char* quoted = writer.getValueText("localeModule", "GuiLanguage");
    // Values of 2048 characters or more are refused by the reader, as the format says.
    if (file.empty() || std::strlen(quoted) >= 2048) {
        return 0;
    }
    OptionsFileModifier reader(&listener);
    if (!reader.loadFromMemory(file.data(), file.size()) || reader.getOptionCount() != 1
        || value != reader.getString("localeModule", "GuiLanguage") || written(reader) != file) {
        std::abort();
    }
    return 0;
}
