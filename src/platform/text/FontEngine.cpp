#include "qtz/platform/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

namespace qtz {

std::vector<std::string> PreferredFamilies(const std::string& Name) {
    // The classic face is narrower than its metric twin Arial: the narrow cut keeps its widths.
    if (Name == "MS Sans Serif" || Name == "Microsoft Sans Serif")
        return {"Liberation Sans Narrow", "Liberation Sans", Name};
    return {Name};
}

char32_t DecodeUtf8(std::string_view Text, size_t& Pos) {
    constexpr char32_t Replacement = 0xFFFD;
    const auto Byte = [&](size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = Byte(Pos);
    int Length;
    char32_t Code;
    char32_t Minimum;
    if (Lead < 0x80) {
        ++Pos;
        return Lead;
    } else if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2, Code = Lead & 0x1F, Minimum = 0x80;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3, Code = Lead & 0x0F, Minimum = 0x800;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4, Code = Lead & 0x07, Minimum = 0x10000;
    } else {
        ++Pos;
        return Replacement;
    }
    if (Pos + Length > Text.size()) {
        ++Pos;
        return Replacement;
    }
    for (int I = 1; I < Length; ++I) {
        const unsigned char Next = Byte(Pos + I);
        if ((Next & 0xC0) != 0x80) {
            ++Pos;
            return Replacement;
        }
        Code = (Code << 6) | (Next & 0x3F);
    }
    if (Code < Minimum || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) {
        ++Pos;
        return Replacement;
    }
    Pos += Length;
    return Code;
}

namespace {

// Text larger than this is drawn at this size: keeps glyph images within reason.
constexpr int64_t MaxPixelHeight = 2048;

int32_t RoundToInt(double Value) {
    return static_cast<int32_t>(std::lround(Value));
}

// An opened font file; several families and sizes may share it.
struct TFaceFile {
    FT_Face Face = nullptr;
    std::string Path;
    int Index = 0;
    FT_F26Dot6 ActiveSize = 0;  // the size FreeType currently renders at
};

struct TFontKey {
    std::string Name;
    int32_t Height;
    bool Bold;
    bool Italic;
    TFontRequest View() const { return {Name, Height, Bold, Italic}; }
    friend bool operator==(const TFontKey& Key, const TFontRequest& Other) {
        return Key.Name == Other.Name && Key.Height == Other.Height && Key.Bold == Other.Bold &&
               Key.Italic == Other.Italic;
    }
};

struct TFontKeyHash {
    size_t operator()(const TFontRequest& Key) const {
        size_t H = std::hash<std::string_view>()(Key.Name);
        H ^= std::hash<int64_t>()((int64_t{Key.Height} << 2) | (Key.Bold << 1) | Key.Italic) +
             0x9E3779B97F4A7C15ull + (H << 6) + (H >> 2);
        return H;
    }
    size_t operator()(const TFontKey& Key) const { return (*this)(Key.View()); }
};

// For code points and glyph indices.
struct TCodePointHash {
    // Fibonacci hashing: neighbouring code points spread over the whole table.
    size_t operator()(uint32_t CodePoint) const {
        return static_cast<size_t>((CodePoint * 0x9E3779B97F4A7C15ull) >> 32);
    }
};

// A hash table that any number of threads search without a lock while one thread at a time,
// holding the engine's lock, adds to it. Entries are never removed or moved, so what a search
// finds stays where it is for the life of the table. When the slots fill up, a larger array
// replaces them; the old arrays stay until the table goes, as a search may still be walking
// one (it then misses only the newest entries, and the caller looks again under the lock).
template <typename TKey, typename TValue, typename THash>
class TSharedTable {
public:
    explicit TSharedTable(size_t InitialSlots) { Publish(InitialSlots); }
    TSharedTable(const TSharedTable&) = delete;
    TSharedTable& operator=(const TSharedTable&) = delete;

    template <typename TLookup>
    TValue* Find(const TLookup& Key) const {
        const size_t Hash = THash()(Key);
        const TSlots& Slots = *FSlots.load(std::memory_order_acquire);
        for (size_t I = Hash & Slots.Mask;; I = (I + 1) & Slots.Mask) {
            TEntry* Entry = Slots.Entries[I].load(std::memory_order_acquire);
            if (!Entry) return nullptr;
            if (Entry->Hash == Hash && Entry->Key == Key) return &Entry->Value;
        }
    }

    // Under the engine's lock, for a key that Find does not know; the value is made in place
    // from Arguments.
    template <typename... TArguments>
    TValue& Add(TKey Key, TArguments&&... Arguments) {
        // At most half full, so that every search meets an empty slot soon. Growing first
        // leaves the table as it was when an allocation fails.
        const size_t SlotCount = FSlots.load(std::memory_order_relaxed)->Mask + 1;
        if ((FEntries.size() + 1) * 2 > SlotCount) Publish(2 * SlotCount);
        const size_t Hash = THash()(Key);
        TEntry& Entry =
            FEntries.emplace_back(Hash, std::move(Key), std::forward<TArguments>(Arguments)...);
        Place(*FSlots.load(std::memory_order_relaxed), Entry);
        return Entry.Value;
    }

private:
    struct TEntry {
        template <typename... TArguments>
        TEntry(size_t AHash, TKey AKey, TArguments&&... Arguments)
            : Hash(AHash), Key(std::move(AKey)), Value(std::forward<TArguments>(Arguments)...) {}
        size_t Hash;
        TKey Key;
        TValue Value;
    };
    struct TSlots {
        explicit TSlots(size_t Count)
            : Mask(Count - 1), Entries(std::make_unique<std::atomic<TEntry*>[]>(Count)) {}
        size_t Mask;  // the count is a power of two
        std::unique_ptr<std::atomic<TEntry*>[]> Entries;
    };

    static void Place(TSlots& Slots, TEntry& Entry) {
        size_t I = Entry.Hash & Slots.Mask;
        while (Slots.Entries[I].load(std::memory_order_relaxed)) I = (I + 1) & Slots.Mask;
        Slots.Entries[I].store(&Entry, std::memory_order_release);
    }

    // A new array of Count slots with every entry, from now on the one that searches walk.
    void Publish(size_t Count) {
        TSlots& Slots = *FAllSlots.emplace_back(std::make_unique<TSlots>(Count));
        for (TEntry& Entry : FEntries) Place(Slots, Entry);
        FSlots.store(&Slots, std::memory_order_release);
    }

    std::deque<TEntry> FEntries;
    std::vector<std::unique_ptr<TSlots>> FAllSlots;
    std::atomic<TSlots*> FSlots{nullptr};
};

// The image of one glyph of a face, there while the glyph budget keeps it.
struct TImageSlot {
    explicit TImageSlot(FT_UInt AIndex) : Index(AIndex) {}
    const FT_UInt Index;
    // Null until rendered and again once dropped; searches read it without a lock.
    std::atomic<const TGlyphImage*> Image{nullptr};
    // The tick of the latest reading that used the image: what least recently used means.
    std::atomic<uint64_t> LastUse{0};
    // What Image points to; under the engine's lock.
    std::unique_ptr<TGlyphImage> Owned;
};

// What a character of a face comes to, fixed once found: characters the face lacks share the
// slot of its placeholder glyph.
struct TCharacter {
    int32_t Advance;  // whole pixels
    TImageSlot* Slot;
};

// Where a thread's reading announces the epoch it began in; 0 while it reads nothing.
struct TReaderSlot {
    std::atomic<uint64_t> Epoch{0};
    std::atomic<bool> Taken{false};
};

// The reading state of one thread; its slot goes back to the engine when the thread ends.
struct TThreadReader {
    TReaderSlot* Slot = nullptr;
    int Depth = 0;
    uint64_t Tick = 0;
    ~TThreadReader() {
        if (Slot) Slot->Taken.store(false, std::memory_order_release);
    }
};
thread_local TThreadReader ThisThread;

void Touch(TImageSlot& Slot) {
    // Written only when it changes, so that a warm paint mostly reads.
    const uint64_t Tick = ThisThread.Tick;
    if (Slot.LastUse.load(std::memory_order_relaxed) != Tick)
        Slot.LastUse.store(Tick, std::memory_order_relaxed);
}

size_t ImageBytes(const TGlyphImage& Image) {
    return sizeof Image + Image.Coverage.capacity();
}

}  // namespace

// Everything but the glyph tables is fixed before the face is published.
struct TFontEngine::TSizedFace {
    TFaceFile* File = nullptr;  // none when no font could be opened at all
    FT_F26Dot6 Size = 0;        // character height, 26.6 pixels
    TFontMetrics Metrics;
    TSharedTable<char32_t, TCharacter, TCodePointHash> Characters{64};
    TSharedTable<FT_UInt, TImageSlot, TCodePointHash> Images{64};
};

struct TFontEngine::TImpl {
    // Held for every call into FreeType and fontconfig and for every addition to the caches;
    // looking up a font or glyph that is already there takes no lock.
    std::mutex Lock;
    FT_Library Library = nullptr;
    std::map<std::pair<std::string, int>, TFaceFile> Files;
    std::map<std::pair<TFaceFile*, FT_F26Dot6>, std::unique_ptr<TSizedFace>> Sizes;
    // Family and style to file, so that a new size asks fontconfig nothing.
    std::map<std::tuple<std::string, bool, bool>, TFaceFile*> Families;
    TSharedTable<TFontKey, TSizedFace*, TFontKeyHash> Fonts{16};

    // The glyph budget. An image dropped from its slot is retired with the epoch it was dropped
    // in, and freed once every reading still running began in a later epoch: no reading can
    // then hold it.
    size_t Budget = DefaultGlyphBudget;
    size_t ResidentBytes = 0;
    std::vector<TImageSlot*> Resident;
    struct TRetired {
        uint64_t Epoch;
        std::unique_ptr<TGlyphImage> Image;
    };
    std::vector<TRetired> Retired;
    std::deque<TReaderSlot> Readers;
    std::atomic<uint64_t> Epoch{1};
    std::atomic<uint64_t> Clock{0};

    TImpl() {
        if (FT_Init_FreeType(&Library) != 0) Library = nullptr;
    }
    ~TImpl() {
        Sizes.clear();
        for (auto& [Key, File] : Files)
            if (File.Face) FT_Done_Face(File.Face);
        if (Library) FT_Done_FreeType(Library);
    }

    TSizedFace& Resolve(const TFontRequest& Key);
    TFaceFile* FindFile(const std::string& Family, bool Bold, bool Italic);
    TSizedFace& FindSize(TFaceFile* File, FT_F26Dot6 Size);
    bool Activate(TFaceFile& File, FT_F26Dot6 Size);
    static FT_F26Dot6 CharacterSize(const TFaceFile* File, int32_t Height);
    static TFontMetrics ComputeMetrics(const TFaceFile* File, FT_F26Dot6 Size);
    TGlyphImage Render(const TSizedFace& Face, FT_UInt Index);
    const TCharacter& CharacterOf(TSizedFace& Face, char32_t CodePoint);
    TCharacter& AddCharacter(TSizedFace& Face, char32_t CodePoint);
    const TGlyphImage& ImageOf(TSizedFace& Face, TImageSlot& Slot);
    void MakeRoom(size_t Bytes);
    void FreeUnreachable();
    TReaderSlot& TakeReaderSlot();
};

// The face of a font that the lock-free look-up did not find; under the lock.
TFontEngine::TSizedFace& TFontEngine::TImpl::Resolve(const TFontRequest& Key) {
    // Another thread may have resolved it meanwhile.
    if (TSizedFace* const* Found = Fonts.Find(Key)) return **Found;
    TFontKey Owned{std::string(Key.Name), Key.Height, Key.Bold, Key.Italic};
    auto [Family, Unknown] = Families.try_emplace({Owned.Name, Key.Bold, Key.Italic});
    if (Unknown) Family->second = FindFile(Owned.Name, Key.Bold, Key.Italic);
    TFaceFile* File = Family->second;
    TSizedFace& Face = FindSize(File, CharacterSize(File, Key.Height));
    Fonts.Add(std::move(Owned), &Face);
    return Face;
}

// The best installed match for a family and style; fontconfig supplies the fallback.
TFaceFile* TFontEngine::TImpl::FindFile(const std::string& Family, bool Bold, bool Italic) {
    if (!Library) return nullptr;
    FcPattern* Pattern = FcPatternCreate();
    if (!Pattern) return nullptr;
    for (const std::string& Name : PreferredFamilies(Family))
        FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Name.c_str()));
    FcPatternAddInteger(Pattern, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(Pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
    FcDefaultSubstitute(Pattern);
    FcResult Result = FcResultNoMatch;
    FcPattern* Match = FcFontMatch(nullptr, Pattern, &Result);
    FcPatternDestroy(Pattern);
    if (!Match) return nullptr;

    FcChar8* Path = nullptr;
    int Index = 0;
    TFaceFile* Found = nullptr;
    if (FcPatternGetString(Match, FC_FILE, 0, &Path) == FcResultMatch) {
        FcPatternGetInteger(Match, FC_INDEX, 0, &Index);
        auto [It, Inserted] =
            Files.try_emplace({reinterpret_cast<const char*>(Path), Index}, TFaceFile{});
        if (Inserted) {
            It->second.Path = It->first.first;
            It->second.Index = Index;
            if (FT_New_Face(Library, It->first.first.c_str(), Index, &It->second.Face) != 0)
                It->second.Face = nullptr;
        }
        if (It->second.Face) Found = &It->second;
    }
    FcPatternDestroy(Match);
    return Found;
}

// Height < 0 is the character (em) height, Height > 0 the cell height, 0 the default.
FT_F26Dot6 TFontEngine::TImpl::CharacterSize(const TFaceFile* File, int32_t Height) {
    double Pixels = Height < 0 ? -static_cast<double>(Height) : Height;
    if (Height == 0) Pixels = TFontEngine::DefaultPixelHeight;
    if (Height > 0 && File && FT_IS_SCALABLE(File->Face)) {
        const FT_Face Face = File->Face;
        const double Cell = static_cast<double>(Face->ascender) - Face->descender;
        if (Cell > 0) Pixels = Pixels * Face->units_per_EM / Cell;
    }
    Pixels = std::clamp(Pixels, 1.0, static_cast<double>(MaxPixelHeight));
    return static_cast<FT_F26Dot6>(std::lround(Pixels * 64));
}

TFontMetrics TFontEngine::TImpl::ComputeMetrics(const TFaceFile* File, FT_F26Dot6 Size) {
    TFontMetrics M;
    const double Pixels = Size / 64.0;
    if (!File) {
        M.Ascent = RoundToInt(Pixels * 0.8);
        M.LineHeight = RoundToInt(Pixels * 1.2);
        M.UnderlineOffset = RoundToInt(Pixels * 0.1);
        M.StrikeOutOffset = RoundToInt(Pixels * 0.3);
        return M;
    }
    const FT_Face Face = File->Face;
    if (FT_IS_SCALABLE(Face)) {
        const double Scale = Pixels / Face->units_per_EM;
        M.Ascent = RoundToInt(Face->ascender * Scale);
        M.LineHeight = RoundToInt((static_cast<double>(Face->ascender) - Face->descender) * Scale);
        M.UnderlineOffset = RoundToInt(-Face->underline_position * Scale);
        M.LineThickness = std::max(1, RoundToInt(Face->underline_thickness * Scale));
        const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2));
        M.StrikeOutOffset = OS2 && OS2->version != 0xFFFF
                                ? RoundToInt(OS2->yStrikeoutPosition * Scale)
                                : M.Ascent / 3;
    } else {
        // A bitmap font: the metrics of the strike chosen by Activate.
        const FT_Size_Metrics& S = Face->size->metrics;
        M.Ascent = static_cast<int32_t>(S.ascender >> 6);
        M.LineHeight = static_cast<int32_t>((S.ascender - S.descender) >> 6);
        M.UnderlineOffset = std::max(1, M.LineHeight - M.Ascent) / 2;
        M.StrikeOutOffset = M.Ascent / 3;
    }
    return M;
}

bool TFontEngine::TImpl::Activate(TFaceFile& File, FT_F26Dot6 Size) {
    if (File.ActiveSize == Size) return true;
    const FT_Face Face = File.Face;
    FT_Error Error;
    if (FT_IS_SCALABLE(Face) || Face->num_fixed_sizes == 0) {
        Error = FT_Set_Char_Size(Face, 0, Size, 72, 72);
    } else {
        int Best = 0;
        for (int I = 1; I < Face->num_fixed_sizes; ++I)
            if (std::abs(Face->available_sizes[I].y_ppem - Size) <
                std::abs(Face->available_sizes[Best].y_ppem - Size))
                Best = I;
        Error = FT_Select_Size(Face, Best);
    }
    File.ActiveSize = Error == 0 ? Size : 0;
    return Error == 0;
}

TFontEngine::TSizedFace& TFontEngine::TImpl::FindSize(TFaceFile* File, FT_F26Dot6 Size) {
    auto& Slot = Sizes[{File, Size}];
    if (!Slot) {
        Slot = std::make_unique<TSizedFace>();
        Slot->File = File;
        Slot->Size = Size;
        if (File && !FT_IS_SCALABLE(File->Face)) Activate(*File, Size);
        Slot->Metrics = ComputeMetrics(File, Size);
    }
    return *Slot;
}

TGlyphImage TFontEngine::TImpl::Render(const TSizedFace& Face, FT_UInt Index) {
    TGlyphImage Image;
    if (!Face.File) {
        Image.Advance = RoundToInt(Face.Size / 128.0);
        return Image;
    }
    if (!Activate(*Face.File, Face.Size)) return Image;
    const FT_Face F = Face.File->Face;
    if (FT_Load_Glyph(F, Index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return Image;

    const FT_GlyphSlot Slot = F->glyph;
    const FT_Bitmap& Bitmap = Slot->bitmap;
    Image.Advance = static_cast<int32_t>((Slot->advance.x + 32) >> 6);
    Image.Left = Slot->bitmap_left;
    Image.Top = Slot->bitmap_top;
    if (Bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && Bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        return Image;
    Image.Width = static_cast<int32_t>(Bitmap.width);
    Image.Rows = static_cast<int32_t>(Bitmap.rows);
    Image.Coverage.resize(static_cast<size_t>(Image.Width) * Image.Rows);
    for (int32_t Row = 0; Row < Image.Rows; ++Row) {
        const unsigned char* Source = Bitmap.buffer + static_cast<ptrdiff_t>(Row) * Bitmap.pitch;
        uint8_t* Target = Image.Coverage.data() + static_cast<size_t>(Row) * Image.Width;
        for (int32_t Col = 0; Col < Image.Width; ++Col)
            Target[Col] = Bitmap.pixel_mode == FT_PIXEL_MODE_GRAY
                              ? Source[Col]
                              : ((Source[Col >> 3] >> (7 - (Col & 7))) & 1) * 255;
    }
    return Image;
}

// The advance and the glyph of a character that the lock-free look-up did not find; under the
// lock. Only the glyph's outline is loaded: measuring renders nothing.
TCharacter& TFontEngine::TImpl::AddCharacter(TSizedFace& Face, char32_t CodePoint) {
    if (TCharacter* Found = Face.Characters.Find(CodePoint)) return *Found;
    FT_UInt Index = 0;
    int32_t Advance = 0;
    if (!Face.File) {
        Advance = RoundToInt(Face.Size / 128.0);
    } else if (Activate(*Face.File, Face.Size)) {
        const FT_Face F = Face.File->Face;
        Index = FT_Get_Char_Index(F, CodePoint);
        if (FT_Load_Glyph(F, Index, FT_LOAD_TARGET_LIGHT) == 0)
            Advance = static_cast<int32_t>((F->glyph->advance.x + 32) >> 6);
    }
    TImageSlot* Slot = Face.Images.Find(Index);
    if (!Slot) Slot = &Face.Images.Add(Index, Index);
    return Face.Characters.Add(CodePoint, TCharacter{Advance, Slot});
}

const TCharacter& TFontEngine::TImpl::CharacterOf(TSizedFace& Face, char32_t CodePoint) {
    if (const TCharacter* Found = Face.Characters.Find(CodePoint)) return *Found;
    const std::lock_guard Guard(Lock);
    return AddCharacter(Face, CodePoint);
}

// The slot's image, rendered if it has none; under the lock.
const TGlyphImage& TFontEngine::TImpl::ImageOf(TSizedFace& Face, TImageSlot& Slot) {
    if (const TGlyphImage* Image = Slot.Image.load(std::memory_order_relaxed)) {
        Touch(Slot);
        return *Image;
    }
    auto Image = std::make_unique<TGlyphImage>(Render(Face, Slot.Index));
    const size_t Bytes = ImageBytes(*Image);
    MakeRoom(Bytes);
    Resident.push_back(&Slot);
    ResidentBytes += Bytes;
    Slot.Owned = std::move(Image);
    Touch(Slot);
    Slot.Image.store(Slot.Owned.get(), std::memory_order_release);
    return *Slot.Owned;
}

// Drops the least recently used images until Bytes more fit; under the lock. It drops down to
// three quarters of the budget, so that a stream of new glyphs sorts the images seldom.
void TFontEngine::TImpl::MakeRoom(size_t Bytes) {
    if (ResidentBytes + Bytes <= Budget) return;
    const size_t Goal = Budget / 4 * 3;
    // The ticks are copied first: readers move them while the images are sorted.
    std::vector<std::pair<uint64_t, TImageSlot*>> ByUse;
    ByUse.reserve(Resident.size());
    for (TImageSlot* Slot : Resident)
        ByUse.emplace_back(Slot->LastUse.load(std::memory_order_relaxed), Slot);
    std::sort(ByUse.begin(), ByUse.end(),
              [](const auto& A, const auto& B) { return A.first < B.first; });
    const uint64_t Now = Epoch.load(std::memory_order_seq_cst);
    size_t Dropped = 0;
    while (Dropped < ByUse.size() && ResidentBytes + Bytes > Goal) {
        TImageSlot& Slot = *ByUse[Dropped++].second;
        // Seen by any reading that announced itself after this (see TReading).
        Slot.Image.store(nullptr, std::memory_order_seq_cst);
        ResidentBytes -= ImageBytes(*Slot.Owned);
        Retired.push_back({Now, std::move(Slot.Owned)});
    }
    Resident.clear();
    for (size_t I = Dropped; I < ByUse.size(); ++I) Resident.push_back(ByUse[I].second);
    Epoch.fetch_add(1, std::memory_order_seq_cst);
    FreeUnreachable();
}

// Frees the retired images that no running reading began early enough to hold; under the lock.
void TFontEngine::TImpl::FreeUnreachable() {
    uint64_t Oldest = std::numeric_limits<uint64_t>::max();
    for (const TReaderSlot& Reader : Readers)
        if (const uint64_t Began = Reader.Epoch.load(std::memory_order_seq_cst); Began != 0)
            Oldest = std::min(Oldest, Began);
    std::erase_if(Retired, [Oldest](const TRetired& Image) { return Image.Epoch < Oldest; });
}

TReaderSlot& TFontEngine::TImpl::TakeReaderSlot() {
    const std::lock_guard Guard(Lock);
    for (TReaderSlot& Reader : Readers) {
        bool Free = false;
        if (Reader.Taken.compare_exchange_strong(Free, true, std::memory_order_acquire))
            return Reader;
    }
    TReaderSlot& Reader = Readers.emplace_back();
    Reader.Taken.store(true, std::memory_order_relaxed);
    return Reader;
}

TFontEngine::TReading::TReading() {
    TThreadReader& Reader = ThisThread;
    if (Reader.Depth++ > 0) return;
    TImpl& Impl = *Instance().FImpl;
    if (!Reader.Slot) Reader.Slot = &Impl.TakeReaderSlot();
    Reader.Tick = Impl.Clock.fetch_add(1, std::memory_order_relaxed) + 1;
    // Announced before any image is read: an eviction that misses the announcement has
    // dropped its images where this reading cannot find them.
    Reader.Slot->Epoch.store(Impl.Epoch.load(std::memory_order_seq_cst), std::memory_order_seq_cst);
}

TFontEngine::TReading::~TReading() {
    TThreadReader& Reader = ThisThread;
    if (--Reader.Depth > 0) return;
    Reader.Slot->Epoch.store(0, std::memory_order_release);
}

TFontEngine::TFontEngine() : FImpl(std::make_unique<TImpl>()) {}

TFontEngine::~TFontEngine() = default;

TFontEngine& TFontEngine::Instance() {
    static TFontEngine Engine;
    return Engine;
}

TFontEngine::TSizedFace& TFontEngine::SizedFace(const TFontRequest& Key) {
    if (TSizedFace* const* Found = FImpl->Fonts.Find(Key)) return **Found;
    const std::lock_guard Guard(FImpl->Lock);
    return FImpl->Resolve(Key);
}

std::string TFontEngine::FamilyName(const TSizedFace& Face) {
    // Set when the face was opened, and never changed.
    if (!Face.File || !Face.File->Face->family_name) return {};
    return Face.File->Face->family_name;
}

int TFontEngine::PixelSize(const TSizedFace& Face) {
    return std::max(1, RoundToInt(Face.Size / 64.0));
}

const TFontMetrics& TFontEngine::Metrics(const TSizedFace& Face) {
    return Face.Metrics;
}

const TGlyphImage& TFontEngine::Glyph(TSizedFace& Face, char32_t CodePoint) {
    const TCharacter* Character = Face.Characters.Find(CodePoint);
    if (Character) {
        if (const TGlyphImage* Image = Character->Slot->Image.load(std::memory_order_seq_cst)) {
            Touch(*Character->Slot);
            return *Image;
        }
    }
    const std::lock_guard Guard(FImpl->Lock);
    if (!Character) Character = &FImpl->AddCharacter(Face, CodePoint);
    return FImpl->ImageOf(Face, *Character->Slot);
}

int64_t TFontEngine::TextAdvance(TSizedFace& Face, std::string_view Text) {
    int64_t Advance = 0;
    for (size_t Pos = 0; Pos < Text.size();)
        Advance += FImpl->CharacterOf(Face, DecodeUtf8(Text, Pos)).Advance;
    return Advance;
}

TFaceSource TFontEngine::Source(const TSizedFace& Face) {
    TFaceSource Source;
    Source.PixelHeight = Face.Size / 64.0;
    if (Face.File) {
        Source.Path = Face.File->Path;
        Source.Index = Face.File->Index;
    }
    return Source;
}

int64_t TFontEngine::PlaceGlyphs(TSizedFace& Face, std::string_view Text,
                                 std::vector<TGlyphPlace>& Places) {
    Places.clear();
    int64_t PenX = 0;
    for (size_t Pos = 0; Pos < Text.size();) {
        const TCharacter& Character = FImpl->CharacterOf(Face, DecodeUtf8(Text, Pos));
        Places.push_back({Character.Slot->Index, PenX});
        PenX += Character.Advance;
    }
    return PenX;
}

size_t TFontEngine::GlyphBudget() const {
    const std::lock_guard Guard(FImpl->Lock);
    return FImpl->Budget;
}

void TFontEngine::SetGlyphBudget(size_t Bytes) {
    const std::lock_guard Guard(FImpl->Lock);
    FImpl->Budget = Bytes;
    FImpl->MakeRoom(0);
}

size_t TFontEngine::GlyphBytes() const {
    const std::lock_guard Guard(FImpl->Lock);
    return FImpl->ResidentBytes;
}

}  // namespace qtz
