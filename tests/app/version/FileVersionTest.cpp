/*
 * Checks that GetFileVersionText finds the version record in an ELF file's sections, and gives an
 * empty text for whatever lacks a sound one. The synthetic cases start from WellFormed, which
 * describes a small valid file; a test may alter single fields of that description before Bytes
 * turns it into file contents. The fixture then writes those contents to a temporary folder and
 * the reader gets the path. Two further tests use the running test program itself, once as built
 * and once after strip.
 */
#include "app/version/FileVersion.h"
#include "app/version/VersionRecord.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace lunisol {
namespace {

namespace fs = std::filesystem;

// This test program links the configured VersionRecord.cpp, so its own file carries the
// record of the project's version.
constexpr const char* kProjectVersion = "0.1.11.10";

// Hand-made little ELF files: an empty section 0, the section names, then the record.
// The field positions are written out from the ELF layout rather than taken from <elf.h>, so
// that the reader is checked against an independent account of the format.
constexpr uint32_t kProgBits = 1, kStrTab = 3, kNoBits = 8;

// Offset and Size are 64 bits wide for both classes; Put writes only the low 4 bytes of them for
// ELF32.
struct SectionFields {
    uint32_t Name, Type;
    uint64_t Offset, Size;
};

struct TinyElf {
    // Decides the layout alone. Class and Data are merely the bytes written to the header, so a
    // case can falsify them without moving any other field.
    bool Is64;
    uint8_t Class, Data;
    uint64_t TableOffset;
    uint16_t EntrySize, Count, NamesIndex;
    SectionFields Names, Version; // sections 1 and 2
    std::string NameText;
    FileVersionRecord Record;
    size_t Length; // the file is cut to this many bytes

    size_t HeaderSize() const { return Is64 ? 64 : 52; }
    size_t EntryBytes() const { return Is64 ? 64 : 40; }
    size_t WordSize() const { return Is64 ? 8 : 4; }
    uint64_t WordMax() const { return Is64 ? UINT64_MAX : UINT32_MAX; }
    // The 32 bytes after the header hold the names. The 12-byte record follows, then 4 bytes of
    // padding before the section table: for ELF64 the record is at 96, the table at 112 and the
    // end at 304.
    size_t RecordAt() const { return HeaderSize() + 32; }
    size_t TableAt() const { return HeaderSize() + 48; }
    size_t FullSize() const { return TableAt() + 3 * EntryBytes(); }
};

TinyElf WellFormed(bool is64) {
    TinyElf e{};
    // Must be set before the size and position methods are called below, since they all depend on
    // it.
    e.Is64 = is64;
    e.Class = is64 ? 2 : 1;
    e.Data = 1; // little-endian
    e.TableOffset = e.TableAt();
    e.EntrySize = static_cast<uint16_t>(e.EntryBytes());
    e.Count = 3;
    e.NamesIndex = 1;
    // The explicit length keeps the embedded NULs. ".shstrtab" starts at 1 and ".fileversion" at
    // 11, with its terminator at 23; eight more NULs fill the area to 32 bytes.
    e.NameText = std::string("\0.shstrtab\0.fileversion\0", 24) + std::string(8, '\0');
    e.Names = {1, kStrTab, e.HeaderSize(), 32};
    e.Version = {11, kProgBits, e.RecordAt(), 12};
    // Each word holds two 16-bit parts, high half first, so these read as 65535.0.1.2. The 0xFFFF
    // shows that a part is not taken as signed.
    e.Record = {kFileVersionSignature, 0xFFFF0000, 0x00010002};
    e.Length = e.FullSize();
    return e;
}

// Writes the lowest byte first and drops whatever exceeds the width. The bytes must already exist,
// as the string is not grown here.
void Put(std::string& bytes, size_t at, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i, value >>= 8)
        bytes[at + i] = static_cast<char>(value & 0xFF);
}

std::string Bytes(const TinyElf& e) {
    std::string bytes(e.FullSize(), '\0');
    // The literal is split because E and F are hex digits and would otherwise be read as part of
    // the \x7F escape.
    bytes.replace(0, 4,
                  "\x7F"
                  "ELF");
    bytes[4] = static_cast<char>(e.Class);
    bytes[5] = static_cast<char>(e.Data);
    bytes[6] = 1; // EV_CURRENT
    Put(bytes, e.Is64 ? 40 : 32, e.TableOffset, e.WordSize());
    Put(bytes, e.Is64 ? 58 : 46, e.EntrySize, 2);
    Put(bytes, e.Is64 ? 60 : 48, e.Count, 2);
    Put(bytes, e.Is64 ? 62 : 50, e.NamesIndex, 2);
    bytes.replace(e.HeaderSize(), e.NameText.size(), e.NameText);
    Put(bytes, e.RecordAt(), e.Record.Signature, 4);
    Put(bytes, e.RecordAt() + 4, e.Record.FileVersionMS, 4);
    Put(bytes, e.RecordAt() + 8, e.Record.FileVersionLS, 4);
    const SectionFields* sections[] = {&e.Names, &e.Version};
    for (size_t i = 0; i < 2; ++i) {
        // Entry 0 is skipped and stays all zero, as the empty section.
        const size_t at = e.TableAt() + (i + 1) * e.EntryBytes();
        Put(bytes, at, sections[i]->Name, 4);
        Put(bytes, at + 4, sections[i]->Type, 4);
        Put(bytes, at + (e.Is64 ? 24 : 16), sections[i]->Offset, e.WordSize());
        Put(bytes, at + (e.Is64 ? 32 : 20), sections[i]->Size, e.WordSize());
    }
    // Cutting comes last, so that every write above has its full room even when Length ends inside
    // the header.
    bytes.resize(e.Length);
    return bytes;
}

// Each test works in a folder of its own, since the tests may run in parallel.
class FileVersionFiles : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        return FTemp.Write(name, bytes);
    }

    const test::TempFolder FTemp{"lunisol-version"};
    // Initialised from FTemp, so it must stay declared after it.
    const fs::path FFolder = FTemp.Path();
};

TEST(GetFileVersionText, ReadsTheRecordOfThisProgram) {
    EXPECT_EQ(GetFileVersionText("/proc/self/exe"), kProjectVersion);
}

TEST_F(FileVersionFiles, ReadsTheRecordOfElf32AndElf64Files) {
    EXPECT_EQ(GetFileVersionText(Write("32", Bytes(WellFormed(false)))), "65535.0.1.2");
    EXPECT_EQ(GetFileVersionText(Write("64", Bytes(WellFormed(true)))), "65535.0.1.2");
}

TEST_F(FileVersionFiles, GivesNothingForFilesThatAreNoPrograms) {
    EXPECT_EQ(GetFileVersionText(Write("empty", "")), "");
    EXPECT_EQ(GetFileVersionText(Write("text", "0.1.11.10\n")), "");
    EXPECT_EQ(GetFileVersionText(Write("magic", "\x7F"
                                                "ELF")),
              "");
    EXPECT_EQ(GetFileVersionText(FFolder.string()), "");
    EXPECT_EQ(GetFileVersionText((FFolder / "missing").string()), "");
    EXPECT_EQ(GetFileVersionText(""), "");
}

// What labels the case in a failure message; Apply changes the description before it is turned
// into bytes.
struct Damage {
    const char* What;
    std::function<void(TinyElf&)> Apply;
};

// Each case spoils one thing in an otherwise well-formed file, for both classes.
TEST_F(FileVersionFiles, GivesNothingForADamagedFile) {
    // Offsets are derived from the layout so that one case fits both classes. The wrapping ones
    // look small if added in the file's word size: WordMax - 4 plus the 12 record bytes gives 7. A
    // names size of 23 leaves out just the terminator at 23, while '2' written there makes
    // ".fileversion2", ended by the padding.
    const Damage cases[] = {
        {"header only", [](TinyElf& e) { e.Length = e.HeaderSize(); }},
        {"header cut short", [](TinyElf& e) { e.Length = e.HeaderSize() - 1; }},
        {"section table cut short", [](TinyElf& e) { e.Length = e.FullSize() - 1; }},
        {"big-endian", [](TinyElf& e) { e.Data = 2; }},
        {"unknown class", [](TinyElf& e) { e.Class = 3; }},
        {"section table past the end", [](TinyElf& e) { e.TableOffset = e.FullSize(); }},
        {"section table offset wraps around", [](TinyElf& e) { e.TableOffset = e.WordMax() - 8; }},
        {"entries smaller than a section header", [](TinyElf& e) { e.EntrySize -= 8; }},
        {"no sections", [](TinyElf& e) { e.Count = 0; }},
        {"names index out of range", [](TinyElf& e) { e.NamesIndex = 3; }},
        {"names past the end", [](TinyElf& e) { e.Names.Offset = e.FullSize() - 8; }},
        {"names without contents", [](TinyElf& e) { e.Names.Type = kNoBits; }},
        {"name outside the names", [](TinyElf& e) { e.Version.Name = 32; }},
        {"name cut by the end of the names", [](TinyElf& e) { e.Names.Size = 23; }},
        {"other name", [](TinyElf& e) { e.NameText[22] = 'N'; }},
        {"longer name", [](TinyElf& e) { e.NameText[23] = '2'; }},
        {"record without contents", [](TinyElf& e) { e.Version.Type = kNoBits; }},
        {"record past the end", [](TinyElf& e) { e.Version.Offset = e.FullSize() - 6; }},
        {"record offset wraps around", [](TinyElf& e) { e.Version.Offset = e.WordMax() - 4; }},
        {"record size wraps around", [](TinyElf& e) { e.Version.Size = e.WordMax(); }},
        {"record section too small", [](TinyElf& e) { e.Version.Size = 11; }},
        {"wrong signature", [](TinyElf& e) { e.Record.Signature ^= 1; }},
    };
    for (const bool is64 : {false, true}) {
        for (const Damage& damage : cases) {
            SCOPED_TRACE(testing::Message() << (is64 ? "ELF64 " : "ELF32 ") << damage.What);
            // Built afresh for each case, so damage never adds up.
            TinyElf elf = WellFormed(is64);
            damage.Apply(elf);
            EXPECT_EQ(GetFileVersionText(Write("damaged", Bytes(elf))), "");
        }
    }
}

// strip drops symbols and unloaded sections; the record must not be one of them.
TEST_F(FileVersionFiles, TheRecordSurvivesStrip) {
    if (std::system("command -v strip >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strip is not installed";
    const fs::path copy = FFolder / "stripped";
    // Copied from within this process, because in the shell's command /proc/self/exe would mean
    // another program.
    ASSERT_TRUE(fs::copy_file("/proc/self/exe", copy));
    // A failed strip must stop the test here, or the untouched copy would pass the check below.
    ASSERT_EQ(std::system(("strip '" + copy.string() + "'").c_str()), 0);
    EXPECT_EQ(GetFileVersionText(copy.string()), kProjectVersion);
}

} // namespace
} // namespace lunisol
