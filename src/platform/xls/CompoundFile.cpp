// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/CompoundFile.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

namespace {

// Writes a compound file front to back without seeking. The constructor works out the whole sector
// layout from the announced stream size and writes the header, Append passes the stream's bytes
// through, and Finish adds the padding and the tables. The header already names the sectors of
// those tables, so Finish must write them in exactly the planned order: directory, FAT, DIFAT.
// Call the three in that order, with Finish once at the end.
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kHeaderDifat = 109;
constexpr std::size_t kIdsPerSector = CompoundFile::kSectorSize / 4;

// A zero-filled block whose setters store numbers low byte first, whatever the host's byte order.
// Offsets are not checked, so callers must stay within the size given.
class SectorBytes {
public:
    explicit SectorBytes(std::size_t size) : bytes_(size, 0) {}
    void U8(std::size_t at, std::uint8_t v) { bytes_[at] = v; }
    void U16(std::size_t at, std::uint16_t v)
    {
        bytes_[at] = static_cast<std::uint8_t>(v);
        bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void U32(std::size_t at, std::uint32_t v)
    {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
    void WriteTo(std::ostream& out) const
    {
        out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    }

private:
    std::vector<std::uint8_t> bytes_;
};

struct Layout {
    std::size_t fatSectors;
    std::size_t difatSectors;
};

// The FAT must also map its own sectors and the DIFAT's, so its size is found by fixpoint.
Layout LayoutOf(std::size_t streamSectors)
{
    // The count only grows until it covers itself. With 126 stream sectors, 126 + 1 directory + 1
    // FAT = 128 entries fit one FAT sector; with 127 the total is 129, so a second is added, and
    // 130 entries then fit in two.
    std::size_t fatSectors = 1;
    std::size_t difatSectors = 0;
    for (;;) {
        // One of the 128 slots in a DIFAT sector is the link to the next, leaving 127: 110 to 236
        // FAT sectors need one DIFAT sector, 237 need two.
        difatSectors = fatSectors > kHeaderDifat ? (fatSectors - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1) : 0;
        const std::size_t needed = (streamSectors + 1 + fatSectors + difatSectors + kIdsPerSector - 1) / kIdsPerSector;
        if (needed <= fatSectors) {
            return {fatSectors, difatSectors};
        }
        fatSectors = needed;
    }
}

std::size_t SectorsOf(std::size_t bytes) { return (bytes + CompoundFile::kSectorSize - 1) / CompoundFile::kSectorSize; }

// Fills one 128-byte directory slot, four of which make a sector. The name field has 64 bytes, so
// a name may have at most 31 UTF-16 units plus its terminating zero.
void DirectoryEntry(SectorBytes& dir, std::size_t slot, std::u16string_view name, std::uint8_t type,
                    std::uint32_t child, std::uint32_t start, std::uint32_t size)
{
    const std::size_t at = slot * 128;
    for (std::size_t i = 0; i < name.size(); ++i) {
        dir.U16(at + 2 * i, name[i]);
    }
    // The length is in bytes and counts the terminating zero: "Root Entry" gives 2 * (10 + 1) =
    // 22. An unused slot has 0.
    dir.U16(at + 64, static_cast<std::uint16_t>(name.empty() ? 0 : 2 * (name.size() + 1)));
    dir.U8(at + 66, type);
    dir.U8(at + 67, type == 0 ? 0 : 1);  // black: a tree of one node needs no red-black balance
    // No left or right sibling, as the root has a single child.
    dir.U32(at + 68, kNoStream);
    dir.U32(at + 72, kNoStream);
    dir.U32(at + 76, child);
    dir.U32(at + 116, start);
    dir.U32(at + 120, size);
}

}  // namespace

// Keeps a pointer to the output and a view of the name, not copies, so both must stay valid until
// Finish has returned.
CompoundFile::CompoundFile(std::ostream& out, std::u16string_view streamName, std::size_t streamSize)
    : out_(&out), name_(streamName), size_(streamSize)
{
    if (streamSize < kMiniStreamCutoff) {
        throw XlsError("el flujo del libro debe tener al menos 4096 bytes");
    }
    // The size bound also keeps the casts of sizes and sector numbers to 32 bits lossless.
    if (streamSize > 0x7FFFFE00u - 0x100000u || streamName.size() > 31) {
        throw XlsError("el libro excede el tamaño del formato");
    }
    streamSectors_ = SectorsOf(streamSize);
    const Layout layout = LayoutOf(streamSectors_);
    fatSectors_ = layout.fatSectors;
    difatSectors_ = layout.difatSectors;
    // Sector numbers start after the header, so the stream begins at sector 0. A stream of 4096
    // bytes takes sectors 0 to 7, the directory 8 and the FAT 9.
    const std::size_t directorySector = streamSectors_;
    const std::size_t firstFat = directorySector + 1;
    const std::size_t firstDifat = firstFat + fatSectors_;

    SectorBytes header(kSectorSize);
    constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (std::size_t i = 0; i < kSignature.size(); ++i) {
        header.U8(i, kSignature[i]);
    }
    header.U16(24, 0x003E);  // minor version
    header.U16(26, 0x0003);  // major version 3
    header.U16(28, 0xFFFE);  // little-endian
    header.U16(30, 9);       // 512-byte sectors
    header.U16(32, 6);       // 64-byte mini sectors
    header.U32(44, static_cast<std::uint32_t>(fatSectors_));
    header.U32(48, static_cast<std::uint32_t>(directorySector));
    header.U32(56, static_cast<std::uint32_t>(kMiniStreamCutoff));
    // No mini FAT: the chain is empty and its sector count is 0.
    header.U32(60, kEndOfChain);
    header.U32(64, 0);
    header.U32(68, difatSectors_ > 0 ? static_cast<std::uint32_t>(firstDifat) : kEndOfChain);
    header.U32(72, static_cast<std::uint32_t>(difatSectors_));
    for (std::size_t i = 0; i < kHeaderDifat; ++i) {
        // The first 109 FAT sectors are listed in the header itself; unused places are marked
        // free.
        header.U32(76 + 4 * i, i < fatSectors_ ? static_cast<std::uint32_t>(firstFat + i) : kFreeSector);
    }
    header.WriteTo(out);
}

void CompoundFile::Append(const std::uint8_t* bytes, std::size_t count)
{
    // Subtracting avoids the overflow that written_ + count could have; written_ never exceeds
    // size_.
    if (count > size_ - written_) {
        throw XlsError("el flujo del libro excede el tamaño anunciado");
    }
    out_->write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    written_ += count;
}

void CompoundFile::Finish()
{
    if (written_ != size_) {
        throw XlsError("el flujo del libro no tiene el tamaño anunciado");
    }
    std::ostream& out = *out_;
    const std::size_t firstFat = streamSectors_ + 1;
    const std::size_t firstDifat = firstFat + fatSectors_;
    // For 5000 bytes, 10 sectors hold 5120, so 120 zero bytes follow. The directory entry still
    // records 5000.
    const std::size_t padding = streamSectors_ * kSectorSize - size_;
    if (padding > 0) {
        SectorBytes(padding).WriteTo(out);
    }

    SectorBytes directory(kSectorSize);
    // The root's child is slot 1, the stream, which starts at sector 0. Slots 2 and 3 are empty
    // and fill up the sector.
    DirectoryEntry(directory, 0, u"Root Entry", 5, 1, kEndOfChain, 0);
    DirectoryEntry(directory, 1, name_, 2, kNoStream, 0, static_cast<std::uint32_t>(size_));
    DirectoryEntry(directory, 2, u"", 0, kNoStream, 0, 0);
    DirectoryEntry(directory, 3, u"", 0, kNoStream, 0, 0);
    directory.WriteTo(out);

    SectorBytes fat(fatSectors_ * kSectorSize);
    std::size_t sector = 0;
    // Each entry holds the number of the sector after it, so the stream reads as one consecutive
    // chain.
    for (; sector + 1 < streamSectors_; ++sector) {
        fat.U32(4 * sector, static_cast<std::uint32_t>(sector + 1));
    }
    // The first end mark closes the stream's chain, the second that of the one-sector directory.
    fat.U32(4 * sector++, kEndOfChain);
    fat.U32(4 * sector++, kEndOfChain);
    for (std::size_t i = 0; i < fatSectors_; ++i) {
        fat.U32(4 * sector++, kFatSector);
    }
    for (std::size_t i = 0; i < difatSectors_; ++i) {
        fat.U32(4 * sector++, kDifatSector);
    }
    // Entries beyond the file's last sector must be marked free, since the zero they start with
    // would be a link to sector 0.
    for (; sector < fatSectors_ * kIdsPerSector; ++sector) {
        fat.U32(4 * sector, kFreeSector);
    }
    fat.WriteTo(out);

    // Each DIFAT sector lists 127 further FAT sectors and ends with the next DIFAT sector.
    for (std::size_t d = 0; d < difatSectors_; ++d) {
        SectorBytes difat(kSectorSize);
        for (std::size_t i = 0; i < kIdsPerSector - 1; ++i) {
            // The list goes on where the header stopped: the first DIFAT sector starts at FAT
            // sector 109, the second at 236.
            const std::size_t fatIndex = kHeaderDifat + d * (kIdsPerSector - 1) + i;
            difat.U32(4 * i, fatIndex < fatSectors_ ? static_cast<std::uint32_t>(firstFat + fatIndex) : kFreeSector);
        }
        difat.U32(kSectorSize - 4, d + 1 < difatSectors_ ? static_cast<std::uint32_t>(firstDifat + d + 1) : kEndOfChain);
        difat.WriteTo(out);
    }

    out.flush();
    // Stream errors persist, so this one check after the flush also catches failed writes of the
    // header and of Append, unless the caller cleared the state.
    if (!out) {
        throw XlsError("error al escribir el libro");
    }
}

}  // namespace Quenda::Platform
