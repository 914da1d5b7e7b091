/*
 * Reads the bytes of a .vox file into a VoxFile, or into one message that names the source, the
 * fault and the byte offset. The parser checks the header, then walks the children of MAIN in file
 * order and gives each known chunk to its reader. Sizes and counts are checked against the
 * enclosing chunk before the data behind them is touched. The first failure stores its message and
 * returns false through every caller up to Run. SIZE and XYZI depend on each other's order; checks
 * that need the final number of models wait until the walk is over.
 */
#include "engine/voxel/VoxReader.h"

#include <fmt/format.h>

#include "engine/FileAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace Engine {

namespace {

constexpr size_t kHeaderSize = 8;       // "VOX " and the version
constexpr size_t kChunkHeaderSize = 12; // id, content size, children size
constexpr int kMaxExtent = 256;         // voxel coordinates are single bytes
constexpr size_t kPaletteBytes = 256 * 4;
// Far above any model of 256^3 voxels with its scene graph; a larger file is not a model.
constexpr size_t kMaxFileBytes = size_t(128) << 20;

// The array type admits only four-letter literals with their terminator; the id itself is four
// bare bytes, hence memcmp.
bool IdIs(const uint8_t* id, const char (&name)[5]) { return std::memcmp(id, name, 4) == 0; }

// A chunk id as text; bytes that are not printable are shown as \xNN so the message stays one line.
std::string IdText(const uint8_t* id) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const uint8_t c = id[i];
        if (c >= 0x20 && c < 0x7f && c != '\'' && c != '\\')
            text += static_cast<char>(c);
        else
            text += fmt::format("\\x{:02X}", c);
    }
    return text;
}

// Id points into the parsed bytes, so a Chunk must not outlive them. Content comes first, then the
// children.
struct Chunk {
    size_t Offset = 0; // of its header
    const uint8_t* Id = nullptr;
    size_t ContentStart = 0;
    size_t ContentSize = 0;
    size_t ChildrenSize = 0;
    size_t End() const { return ContentStart + ContentSize + ChildrenSize; }
};

// Holds views of the bytes and the source name, so both must stay alive until Run returns. Run
// moves the result out, which makes a parser good for one run.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, std::string_view sourceName) : _bytes(bytes), _source(sourceName) {}

    VoxReadResult Run() {
        if (ParseFile()) return VoxReadResult(std::move(_file));
        return VoxReadResult::Failure(std::move(_error));
    }

private:
    // Returns false so that a reader can report and leave in one statement.
    bool Fail(size_t offset, const std::string& what) {
        _error = fmt::format("Voxel model '{}' couldn't be read: {} at byte {}.", _source, what, offset);
        return false;
    }

    // Callers have checked that the four bytes are inside the data.
    uint32_t U32(size_t offset) const {
        const uint8_t* p = _bytes.data() + offset;
        // Lowest byte first, whatever the machine's own order: 96 00 00 00 in hex reads as 150.
        // The casts come before the shifts so that a high top byte does not shift into the sign of
        // an int.
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }

    // Reads the chunk header at `offset`; the whole chunk must end by `end` (its parent's end).
    bool ReadChunk(size_t offset, size_t end, const char* parent, Chunk& chunk) {
        // Callers pass an offset no greater than end, so the subtraction does not wrap.
        if (end - offset < kChunkHeaderSize)
            return Fail(offset,
                        fmt::format("a chunk header needs {} bytes but only {} remain in {}", kChunkHeaderSize, end - offset, parent));
        chunk.Offset = offset;
        chunk.Id = _bytes.data() + offset;
        const int32_t content = I32(offset + 4), children = I32(offset + 8);
        if (content < 0 || children < 0)
            return Fail(offset,
                        fmt::format("chunk '{}' declares a negative size (content {}, children {})", IdText(chunk.Id), content, children));
        const size_t room = end - offset - kChunkHeaderSize;
        // Content is compared first so that room - content cannot wrap. With 20 bytes of room and
        // 12 of content, 10 bytes of children fail because only 8 are left.
        if (size_t(content) > room || size_t(children) > room - size_t(content))
            return Fail(offset, fmt::format("chunk '{}' declares {} content and {} children bytes but only {} remain in {}",
                                            IdText(chunk.Id), content, children, room, parent));
        chunk.ContentStart = offset + kChunkHeaderSize;
        chunk.ContentSize = size_t(content);
        chunk.ChildrenSize = size_t(children);
        return true;
    }

    bool ParseFile() {
        if (_bytes.size() < kHeaderSize)
            return Fail(0, fmt::format("the data is {} bytes long, too short for the {}-byte header", _bytes.size(), kHeaderSize));
        if (!IdIs(_bytes.data(), "VOX "))
            return Fail(0, fmt::format("the header starts with '{}' instead of 'VOX '", IdText(_bytes.data())));
        const int32_t version = I32(4);
        if (version != 150 && version != 200) return Fail(4, fmt::format("unsupported format version {} (150 and 200 are known)", version));

        Chunk main;
        if (!ReadChunk(kHeaderSize, _bytes.size(), "the file", main)) return false;
        if (!IdIs(main.Id, "MAIN")) return Fail(main.Offset, fmt::format("the first chunk is '{}' instead of 'MAIN'", IdText(main.Id)));

        // Children of MAIN; chunks nested deeper (none that we read) are skipped with their parent.
        const size_t end = main.End();
        // Each chunk ends at least its 12-byte header further on and never past end, so the walk
        // always advances and stops exactly at end. Unknown ids match no reader and are skipped.
        for (size_t offset = main.ContentStart + main.ContentSize; offset < end;) {
            Chunk chunk;
            if (!ReadChunk(offset, end, "chunk 'MAIN'", chunk)) return false;
            if (IdIs(chunk.Id, "SIZE") && !ReadSize(chunk)) return false;
            if (IdIs(chunk.Id, "XYZI") && !ReadVoxels(chunk)) return false;
            if (IdIs(chunk.Id, "RGBA") && !ReadPalette(chunk)) return false;
            if (IdIs(chunk.Id, "PACK") && !ReadPack(chunk)) return false;
            if ((IdIs(chunk.Id, "nTRN") || IdIs(chunk.Id, "nGRP") || IdIs(chunk.Id, "nSHP")) && !ReadNode(chunk)) return false;
            if (IdIs(chunk.Id, "LAYR") && !ReadLayer(chunk)) return false;
            offset = chunk.End();
        }

        if (_pendingSize) return Fail(_pendingSizeOffset, "chunk 'SIZE' has no 'XYZI' chunk after it");
        if (_file.Models.empty()) return Fail(main.Offset, "the file holds no model (no 'SIZE' and 'XYZI' chunks)");
        // Checked only now because a node may stand before the models it shows.
        for (const VoxSceneNode& node : _file.Nodes)
            for (int model : node.Models)
                if (model < 0 || size_t(model) >= _file.Models.size())
                    return Fail(main.Offset, fmt::format("shape node {} shows model {} but the file holds {}", node.Id, model,
                                                         _file.Models.size()));
        // A negative count means that no PACK chunk was read, in which case there is nothing to
        // compare.
        if (_packCount >= 0 && size_t(_packCount) != _file.Models.size())
            return Fail(_packOffset,
                        fmt::format("chunk 'PACK' announces {} models but the file holds {}", _packCount, _file.Models.size()));
        return true;
    }

    // Extra content is accepted and left unread; only too little is an error.
    bool NeedContent(const Chunk& chunk, size_t bytes) {
        if (chunk.ContentSize >= bytes) return true;
        return Fail(chunk.Offset,
                    fmt::format("chunk '{}' has {} content bytes, fewer than the {} it needs", IdText(chunk.Id), chunk.ContentSize, bytes));
    }

    // Only remembers the size; the model is made when its XYZI arrives. A second SIZE before that
    // is an error, reported at the offset of the first one.
    bool ReadSize(const Chunk& chunk) {
        if (_pendingSize) return Fail(_pendingSizeOffset, "chunk 'SIZE' has no 'XYZI' chunk after it");
        if (!NeedContent(chunk, 12)) return false;
        const glm::ivec3 size(I32(chunk.ContentStart), I32(chunk.ContentStart + 4), I32(chunk.ContentStart + 8));
        // The upper limit also bounds the cell table in ReadVoxels to 256 * 256 * 256 flags.
        for (int axis = 0; axis < 3; ++axis)
            if (size[axis] < 1 || size[axis] > kMaxExtent)
                return Fail(chunk.Offset,
                            fmt::format("model size {} x {} x {} is outside 1..{} on an axis", size.x, size.y, size.z, kMaxExtent));
        _pendingSize = true;
        _pendingSizeOffset = chunk.Offset;
        _size = size;
        return true;
    }

    bool ReadVoxels(const Chunk& chunk) {
        if (!_pendingSize) return Fail(chunk.Offset, "chunk 'XYZI' has no 'SIZE' chunk before it");
        if (!NeedContent(chunk, 4)) return false;
        const int32_t count = I32(chunk.ContentStart);
        // Four bytes hold the count and each voxel takes four more, so 20 bytes of content have
        // room for (20 - 4) / 4 = 4 voxels. The count is checked before the resize, so a false one
        // cannot cause a huge allocation.
        const size_t room = (chunk.ContentSize - 4) / 4;
        if (count < 0 || size_t(count) > room)
            return Fail(chunk.ContentStart, fmt::format("chunk 'XYZI' announces {} voxels but its content holds at most {}", count, room));

        VoxModel model;
        model.Size = _size;
        model.Voxels.resize(size_t(count));
        // One flag per cell finds duplicates without searching the earlier voxels.
        std::vector<bool> filled(size_t(_size.x) * size_t(_size.y) * size_t(_size.z));
        for (size_t i = 0; i < model.Voxels.size(); ++i) {
            const size_t at = chunk.ContentStart + 4 + 4 * i;
            const uint8_t* p = _bytes.data() + at;
            const Voxel voxel{p[0], p[1], p[2], p[3]};
            // Must pass before the cell index is computed, or the index could fall outside the
            // table.
            if (voxel.X >= _size.x || voxel.Y >= _size.y || voxel.Z >= _size.z)
                return Fail(at, fmt::format("voxel ({}, {}, {}) lies outside the model size {} x {} x {}", voxel.X, voxel.Y, voxel.Z,
                                            _size.x, _size.y, _size.z));
            if (voxel.ColorIndex == 0)
                return Fail(at, fmt::format("voxel ({}, {}, {}) has colour index 0, which means empty", voxel.X, voxel.Y, voxel.Z));
            // X runs fastest, then Y, then Z. In a 4 x 3 x 2 model, voxel (1, 2, 1) is cell (1 * 3
            // + 2) * 4 + 1 = 21 of 0..23.
            const size_t cell = (size_t(voxel.Z) * size_t(_size.y) + voxel.Y) * size_t(_size.x) + voxel.X;
            if (filled[cell])
                return Fail(at, fmt::format("voxel ({}, {}, {}) fills a cell that an earlier voxel fills", voxel.X, voxel.Y, voxel.Z));
            filled[cell] = true;
            model.Voxels[i] = voxel;
        }
        // The model joins the file only after all its voxels have passed. Clearing the flag makes
        // the next XYZI need a SIZE of its own.
        _file.Models.push_back(std::move(model));
        _pendingSize = false;
        return true;
    }

    bool ReadPalette(const Chunk& chunk) {
        if (!NeedContent(chunk, kPaletteBytes)) return false;
        // Entry i colours palette index i + 1; the last entry has no index and index 0 is empty.
        _file.Palette[0] = Color32{0, 0, 0, 0};
        // Runs over 255 entries: the first four bytes colour index 1 and entry 254 colours index
        // 255. A further RGBA chunk would overwrite these.
        for (size_t i = 0; i + 1 < 256; ++i) {
            const uint8_t* p = _bytes.data() + chunk.ContentStart + 4 * i;
            _file.Palette[i + 1] = Color32{p[0], p[1], p[2], p[3]};
        }
        return true;
    }

    bool ReadPack(const Chunk& chunk) {
        if (!NeedContent(chunk, 4)) return false;
        const int32_t count = I32(chunk.ContentStart);
        if (count < 1) return Fail(chunk.ContentStart, fmt::format("chunk 'PACK' announces {} models", count));
        // Kept for the comparison at the end of ParseFile, when all models are known.
        _packCount = count;
        _packOffset = chunk.Offset;
        return true;
    }

    // Reads the content of one chunk front to back; every read is checked against the chunk's end.
    class Cursor {
    public:
        // Keeps references to the parser and the chunk, so it is meant as a local of one reader
        // method.
        Cursor(Parser& parser, const Chunk& chunk) : _parser(parser), _chunk(chunk), _at(chunk.ContentStart) {}

        bool Int(int32_t& value) {
            if (!Need(4)) return false;
            value = _parser.I32(_at);
            _at += 4;
            return true;
        }
        // Reads a count and refuses one whose entries could not fit in the rest of the chunk,
        // given the fewest bytes each can take. With 40 bytes left and 8 per entry, 5 passes and 6
        // fails. This bounds the callers' loops and resizes; the entries' real lengths are still
        // checked as they are read.
        bool Count(int32_t& value, size_t minimumBytesEach) {
            // Saved before Int moves on, so that the message points at the count itself.
            const size_t at = _at;
            if (!Int(value)) return false;
            if (value < 0 || size_t(value) * minimumBytesEach > Remaining())
                return _parser.Fail(at, fmt::format("chunk '{}' announces {} entries that do not fit in it", IdText(_chunk.Id), value));
            return true;
        }
        // A length followed by that many bytes, with no terminator; length 0 gives an empty text.
        bool String(std::string& text) {
            int32_t size = 0;
            if (!Count(size, 1)) return false;
            text.assign(reinterpret_cast<const char*>(_parser._bytes.data() + _at), size_t(size));
            _at += size_t(size);
            return true;
        }
        // A DICT: key-value texts.
        bool Dict(std::map<std::string, std::string>& entries) {
            int32_t count = 0;
            // The smallest entry is two empty texts, each just a 4-byte length.
            if (!Count(count, 8)) return false;
            for (int32_t i = 0; i < count; ++i) {
                std::string key, value;
                if (!String(key) || !String(value)) return false;
                // When a key is repeated, the later value wins.
                entries[key] = value;
            }
            return true;
        }

    private:
        // Does not wrap, because _at moves only after a check that the bytes are there.
        size_t Remaining() const { return _chunk.ContentStart + _chunk.ContentSize - _at; }
        bool Need(size_t bytes) {
            if (Remaining() >= bytes) return true;
            return _parser.Fail(_at, fmt::format("chunk '{}' ends in the middle of its content", IdText(_chunk.Id)));
        }

        Parser& _parser;
        const Chunk& _chunk;
        size_t _at;
    };

    // A missing attribute, or any value but exactly "1", means shown.
    static bool IsHidden(const std::map<std::string, std::string>& attributes) {
        auto hidden = attributes.find("_hidden");
        return hidden != attributes.end() && hidden->second == "1";
    }

    // The three node kinds share the id and attributes at the front and differ after that. The
    // fields have no names in the file, so they must be read in exactly this order; the || chains
    // keep it, as they run left to right and stop at the first failure.
    bool ReadNode(const Chunk& chunk) {
        Cursor in(*this, chunk);
        VoxSceneNode node;
        std::map<std::string, std::string> attributes;
        int32_t id = 0;
        if (!in.Int(id) || !in.Dict(attributes)) return false;
        node.Id = id;
        if (IdIs(chunk.Id, "nTRN")) {
            node.NodeKind = VoxSceneNode::Kind::Transform;
            node.Hidden = IsHidden(attributes);
            int32_t child = 0, reserved = 0, layer = 0, frames = 0;
            // The reserved field is read only to step over it. A frame takes at least 4 bytes, the
            // entry count of its DICT.
            if (!in.Int(child) || !in.Int(reserved) || !in.Int(layer) || !in.Count(frames, 4)) return false;
            node.Child = child;
            node.Layer = layer;
            // Animated scenes have several frames; the first one is the model at rest.
            for (int32_t frame = 0; frame < frames; ++frame) {
                std::map<std::string, std::string> pose;
                if (!in.Dict(pose)) return false;
                // Later frames are still read first, so a truncated one fails the file. A first
                // frame without "_t" or "_r" leaves the node's default for it.
                if (frame != 0) continue;
                if (auto t = pose.find("_t"); t != pose.end() && !ParseTranslation(t->second, node.Translation))
                    return Fail(chunk.Offset, fmt::format("transform node {} has the translation '{}' instead of three whole numbers", id,
                                                          t->second));
                if (auto r = pose.find("_r"); r != pose.end() && !ParseRotation(r->second, node.Rotation))
                    return Fail(chunk.Offset, fmt::format("transform node {} has the rotation '{}', which is not a rotation", id, r->second));
            }
        } else if (IdIs(chunk.Id, "nGRP")) {
            node.NodeKind = VoxSceneNode::Kind::Group;
            int32_t count = 0;
            if (!in.Count(count, 4)) return false;
            node.Children.resize(size_t(count));
            for (int32_t& child : node.Children)
                if (!in.Int(child)) return false;
        } else {
            // ParseFile passes only three ids to this method, so what remains here is nSHP.
            node.NodeKind = VoxSceneNode::Kind::Shape;
            int32_t count = 0;
            // Each entry takes at least 8 bytes: the model number and the count of its attributes.
            // The number itself is checked in ParseFile.
            if (!in.Count(count, 8)) return false;
            for (int32_t i = 0; i < count; ++i) {
                int32_t model = 0;
                std::map<std::string, std::string> modelAttributes;
                if (!in.Int(model) || !in.Dict(modelAttributes)) return false;
                node.Models.push_back(model);
            }
        }
        _file.Nodes.push_back(std::move(node));
        return true;
    }

    // Only the ids of hidden layers are kept; a layer that is not listed is shown.
    bool ReadLayer(const Chunk& chunk) {
        Cursor in(*this, chunk);
        int32_t id = 0;
        std::map<std::string, std::string> attributes;
        if (!in.Int(id) || !in.Dict(attributes)) return false;
        if (IsHidden(attributes)) _file.HiddenLayers.push_back(id);
        return true;
    }

    // Takes three whole numbers such as "3 -4 10", with spaces allowed at the end and nothing else
    // after them. On failure some axes may already be written, which does no harm because the
    // caller then fails the whole file.
    static bool ParseTranslation(const std::string& text, glm::ivec3& translation) {
        const char* at = text.c_str();
        for (int axis = 0; axis < 3; ++axis) {
            char* end = nullptr;
            const long value = std::strtol(at, &end, 10);
            // No digits leave end at the start. A number too large for long comes back as the
            // largest or smallest long, which the range refuses too.
            if (end == at || value < -1000000 || value > 1000000) return false;
            translation[axis] = int(value);
            at = end;
        }
        while (*at == ' ') ++at;
        return *at == '\0';
    }

    static bool ParseRotation(const std::string& text, uint8_t& rotation) {
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str() || *end != '\0' || value < 0 || value > 127) return false;
        // The two low bits and the next two each pick a column, 0 to 2, for the first two rows.
        // They must differ, since the third row takes the column left over. 4 gives columns 0 and
        // 1 and passes; 5 gives 1 and 1 and is refused. The three bits above are stored
        // unexamined.
        const int row0 = int(value & 3), row1 = int(value >> 2 & 3);
        if (row0 == 3 || row1 == 3 || row0 == row1) return false;
        rotation = uint8_t(value);
        return true;
    }

    std::span<const uint8_t> _bytes;
    std::string_view _source;
    std::string _error;
    VoxFile _file;
    bool _pendingSize = false; // a SIZE was read and waits for its XYZI
    size_t _pendingSizeOffset = 0;
    glm::ivec3 _size{0, 0, 0};
    // -1 until a PACK is read; ReadPack accepts only 1 and up, so the two cannot be confused.
    int32_t _packCount = -1;
    size_t _packOffset = 0;
};

} // namespace

// The source name serves only the messages; nothing is opened here.
VoxReadResult VoxReader::Parse(std::span<const uint8_t> bytes, std::string_view sourceName) { return Parser(bytes, sourceName).Run(); }

VoxReadResult VoxReader::ReadFile(const std::string& path) {
    // Opened without blocking and read only when it is a regular file: a FIFO in its place is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return VoxReadResult::Failure(fmt::format("Voxel model '{}' couldn't be opened: {}.", path, std::strerror(errno)));
    ::close(fd);
    // The limit of 128 MiB keeps an oversized file from being parsed.
    ReadResult<std::string> bytes = FileAccess::Read(path, kMaxFileBytes);
    if (!bytes) return VoxReadResult::Failure(fmt::format("Voxel model '{}' couldn't be read: expected {}.", path, bytes.Problem()));
    // The parser only views these bytes. They live until this function returns, by which time the
    // result holds its own copies.
    return Parse(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), path);
}

} // namespace Engine
