#include "app/version/FileVersion.h"

#include "app/version/VersionRecord.h"

#include <elf.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

namespace lunisol {

namespace {

// Where the fields this reader needs lie in one class of ELF file. The fields are decoded
// byte by byte as little-endian, so neither the host's byte order nor its padding matters.
struct ElfShape {
    size_t HeaderSize;
    size_t TableOffsetAt, EntrySizeAt, EntryCountAt, NamesIndexAt; // in the file header
    size_t EntrySize, NameAt, TypeAt, OffsetAt, SizeAt;            // in one section header
    size_t WordSize;                                               // of offsets and sizes
};

template <typename Header, typename SectionHeader>
constexpr ElfShape ShapeOf() {
    return {sizeof(Header),
            offsetof(Header, e_shoff),
            offsetof(Header, e_shentsize),
            offsetof(Header, e_shnum),
            offsetof(Header, e_shstrndx),
            sizeof(SectionHeader),
            offsetof(SectionHeader, sh_name),
            offsetof(SectionHeader, sh_type),
            offsetof(SectionHeader, sh_offset),
            offsetof(SectionHeader, sh_size),
            sizeof(SectionHeader::sh_offset)};
}

constexpr ElfShape kElf32 = ShapeOf<Elf32_Ehdr, Elf32_Shdr>();
constexpr ElfShape kElf64 = ShapeOf<Elf64_Ehdr, Elf64_Shdr>();

// Big enough for either class's file header or section header.
using FieldBuffer = std::array<uint8_t, sizeof(Elf64_Ehdr)>;
static_assert(sizeof(Elf64_Shdr) <= sizeof(FieldBuffer));

uint64_t LittleEndian(const uint8_t* bytes, size_t count) {
    uint64_t value = 0;
    for (size_t i = count; i-- > 0;)
        value = value << 8 | bytes[i];
    return value;
}

// A regular file that is read only within its size; anything else reads as an empty file.
class TBoundedFile {
public:
    explicit TBoundedFile(const std::string& fileName) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(fileName, error))
            return;
        const uintmax_t size = std::filesystem::file_size(fileName, error);
        if (error)
            return;
        FStream.open(fileName, std::ios::binary);
        if (FStream)
            FSize = size;
    }

    // Whether count bytes from offset lie in the file, written so that nothing overflows.
    bool Holds(uint64_t offset, uint64_t count) const {
        return offset <= FSize && count <= FSize - offset;
    }

    bool Read(uint64_t offset, void* buffer, size_t count) {
        if (!Holds(offset, count))
            return false;
        FStream.clear();
        FStream.seekg(static_cast<std::streamoff>(offset));
        FStream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
        return FStream.gcount() == static_cast<std::streamsize>(count); // the file may have shrunk
    }

private:
    std::ifstream FStream;
    uint64_t FSize = 0;
};

struct SectionTable {
    const ElfShape* Shape;
    uint64_t Offset;
    uint64_t EntrySize;
    uint64_t Count;
    uint64_t NamesIndex; // the section that holds the section names
};

struct Section {
    uint64_t Name; // offset of the name in the names section
    uint64_t Type;
    uint64_t Offset;
    uint64_t Size;
};

const ElfShape* ShapeOfFile(TBoundedFile& file) {
    std::array<uint8_t, EI_NIDENT> ident{};
    if (!file.Read(0, ident.data(), ident.size()) ||
        std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != ELFDATA2LSB)
        return nullptr;
    if (ident[EI_CLASS] == ELFCLASS32)
        return &kElf32;
    return ident[EI_CLASS] == ELFCLASS64 ? &kElf64 : nullptr;
}

// The section table, only if every one of its entries lies in the file.
std::optional<SectionTable> ReadSectionTable(TBoundedFile& file) {
    const ElfShape* shape = ShapeOfFile(file);
    FieldBuffer header{};
    if (!shape || !file.Read(0, header.data(), shape->HeaderSize))
        return std::nullopt;
    const SectionTable table{shape, LittleEndian(&header[shape->TableOffsetAt], shape->WordSize),
                             LittleEndian(&header[shape->EntrySizeAt], 2),
                             LittleEndian(&header[shape->EntryCountAt], 2),
                             LittleEndian(&header[shape->NamesIndexAt], 2)};
    // Both factors are 16-bit, so the product cannot overflow.
    if (table.EntrySize < shape->EntrySize ||
        !file.Holds(table.Offset, table.EntrySize * table.Count))
        return std::nullopt;
    return table;
}

std::optional<Section> ReadSection(TBoundedFile& file, const SectionTable& table, uint64_t index) {
    const ElfShape& shape = *table.Shape;
    FieldBuffer entry{};
    if (index >= table.Count ||
        !file.Read(table.Offset + index * table.EntrySize, entry.data(), shape.EntrySize))
        return std::nullopt;
    return Section{LittleEndian(&entry[shape.NameAt], 4), LittleEndian(&entry[shape.TypeAt], 4),
                   LittleEndian(&entry[shape.OffsetAt], shape.WordSize),
                   LittleEndian(&entry[shape.SizeAt], shape.WordSize)};
}

// Sections such as .bss take no room in the file, and their offset and size say nothing
// about its contents, so only sections with contents are ever read.
bool ContentsInFile(const TBoundedFile& file, const Section& section) {
    return section.Type != SHT_NOBITS && file.Holds(section.Offset, section.Size);
}

// The whole name and its terminating NUL must lie inside the names section.
bool HasName(TBoundedFile& file, const Section& names, const Section& section,
             std::string_view name) {
    std::array<char, 32> text{};
    const size_t count = name.size() + 1;
    if (count > text.size() || section.Name > names.Size || count > names.Size - section.Name ||
        !file.Read(names.Offset + section.Name, text.data(), count))
        return false;
    return std::string_view(text.data(), name.size()) == name && text[name.size()] == '\0';
}

std::optional<Section> FindSection(TBoundedFile& file, const SectionTable& table,
                                   std::string_view name) {
    const std::optional<Section> names = ReadSection(file, table, table.NamesIndex);
    if (!names || !ContentsInFile(file, *names))
        return std::nullopt;
    for (uint64_t i = 0; i < table.Count; ++i) {
        const std::optional<Section> section = ReadSection(file, table, i);
        if (section && HasName(file, *names, *section, name))
            return section;
    }
    return std::nullopt;
}

std::optional<FileVersionRecord> ReadRecord(TBoundedFile& file, const Section& section) {
    std::array<uint8_t, sizeof(FileVersionRecord)> bytes{};
    if (!ContentsInFile(file, section) || section.Size < bytes.size() ||
        !file.Read(section.Offset, bytes.data(), bytes.size()))
        return std::nullopt;
    return FileVersionRecord{static_cast<uint32_t>(LittleEndian(&bytes[0], 4)),
                             static_cast<uint32_t>(LittleEndian(&bytes[4], 4)),
                             static_cast<uint32_t>(LittleEndian(&bytes[8], 4))};
}

std::string VersionText(const FileVersionRecord& record) {
    char text[48];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", record.FileVersionMS >> 16,
                  record.FileVersionMS & 65535, record.FileVersionLS >> 16,
                  record.FileVersionLS & 65535);
    return text;
}

} // namespace

std::string GetFileVersionText(const std::string& fileName) {
    TBoundedFile file(fileName);
    const std::optional<SectionTable> table = ReadSectionTable(file);
    const std::optional<Section> section =
        table ? FindSection(file, *table, kFileVersionSection) : std::nullopt;
    const std::optional<FileVersionRecord> record =
        section ? ReadRecord(file, *section) : std::nullopt;
    if (!record || record->Signature != kFileVersionSignature)
        return {};
    return VersionText(*record);
}

} // namespace lunisol
