// Drives a bitmap's canvas with a stream of operations at any 32-bit coordinates and checks
// the drawing rules after each one: a reference that applies them pixel by pixel in exact
// arithmetic leaves the same bitmap, the raster device's short cuts give the pixels of its
// general paths, nothing changes outside the clip, and reads outside it give -1.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "RasterDevice.h"
#include "fuzz/FuzzSupport.h"
#include "qtz/platform/Graphics.h"
#include "tests/support/RasterOf.h"

using namespace qtz;

namespace {

using int128 = __int128;

// A canvas point in device coordinates; beyond the 32-bit plane it stops at the edge.
TPoint Moved(TPoint P, TPoint Origin) {
    return TPoint{SaturateToInt32(int64_t{P.X} + Origin.X),
                  SaturateToInt32(int64_t{P.Y} + Origin.Y)};
}

// The bitmap pixel a colour draws as.
uint32_t PixelOf(TColor Color) {
    return ColorToPixel(ColorToRGB(Color) & 0xFFFFFF);
}

// ceil(A / B) for B > 0.
int64_t CeilDiv(int128 A, int128 B) {
    int128 Q = A / B;
    if (A % B != 0 && A > 0) ++Q;
    return static_cast<int64_t>(Q);
}

// All pixels of a bitmap, row after row; a bitmap 0 pixels wide may still be of any height.
std::span<const uint32_t> PixelSpan(const TBitmap& Bitmap) {
    const size_t Count =
        Bitmap.Width() > 0 ? static_cast<size_t>(Bitmap.Width()) * Bitmap.Height() : 0;
    return {Bitmap.ScanLine(0), Count};
}

// Each channel of Pixel lies between those of A and B, as any blend of the two does.
bool Blended(uint32_t Pixel, uint32_t A, uint32_t B) {
    for (int Shift : {0, 8, 16}) {
        const uint32_t P = (Pixel >> Shift) & 0xFF, L = (A >> Shift) & 0xFF,
                       H = (B >> Shift) & 0xFF;
        if (P < std::min(L, H) || P > std::max(L, H)) return false;
    }
    return (Pixel >> 24) == 0xFF;
}

std::vector<uint32_t> PixelsOf(const TBitmap& Bitmap) {
    const std::span<const uint32_t> Pixels = PixelSpan(Bitmap);
    return {Pixels.begin(), Pixels.end()};
}

bool SamePixels(const TBitmap& Bitmap, std::span<const uint32_t> Pixels) {
    return std::ranges::equal(PixelSpan(Bitmap), Pixels);
}

constexpr TRect WholePlane = Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);

struct TBox {
    int64_t Left, Top, Right, Bottom;
    bool Contains(int64_t X, int64_t Y) const {
        return X >= Left && X < Right && Y >= Top && Y < Bottom;
    }
};

// The pixels of a bitmap that a clip rectangle lets through, none when either side is empty.
TBox VisibleBox(const TBitmap& Bitmap, const TRect& Clip) {
    const TBox Box{std::max<int64_t>(Clip.Left, 0), std::max<int64_t>(Clip.Top, 0),
                   std::min<int64_t>(Clip.Right, Bitmap.Width()),
                   std::min<int64_t>(Clip.Bottom, Bitmap.Height())};
    if (Box.Left >= Box.Right || Box.Top >= Box.Bottom) return TBox{0, 0, 0, 0};
    return Box;
}

// The raster device of Bitmap without its short cuts.
TRasterDevice& GeneralDevice(TBitmap& Bitmap) {
    TRasterDevice& Device = RasterOf(Bitmap);
    Device.SetShortCuts(false);
    return Device;
}

// A bitmap's pixels with the drawing rules applied one pixel at a time, in exact arithmetic
// and limited to the clip: what the canvas must leave behind. Coordinates are the device's.
class TReference {
public:
    TReference(const TBitmap& Bitmap, const TRect& Clip)
        : FWidth(Bitmap.Width()), FPixels(PixelsOf(Bitmap)), FVisible(VisibleBox(Bitmap, Clip)) {}

    void Plot(int64_t X, int64_t Y, uint32_t Pixel) {
        if (FVisible.Contains(X, Y)) At(X, Y) = Pixel;
    }

    void Fill(const TBox& Box, uint32_t Pixel) {
        for (int64_t Y = FVisible.Top; Y < FVisible.Bottom; ++Y)
            for (int64_t X = FVisible.Left; X < FVisible.Right; ++X)
                if (Box.Contains(X, Y)) At(X, Y) = Pixel;
    }

    // From included, To excluded; on the major axis u, step t = 0..Length-1 has the minor
    // coordinate V0 + t DV / Length rounded to the nearest, halves to the smaller.
    void Line(TPoint From, TPoint To, uint32_t Pixel) {
        const int64_t DX = int64_t{To.X} - From.X, DY = int64_t{To.Y} - From.Y;
        if (DX == 0 && DY == 0) return;
        const bool XMajor = std::abs(DX) >= std::abs(DY);
        const int64_t U0 = XMajor ? From.X : From.Y, V0 = XMajor ? From.Y : From.X;
        const int64_t DU = XMajor ? DX : DY, DV = XMajor ? DY : DX;
        const int64_t Length = std::abs(DU), Sign = DU > 0 ? 1 : -1;
        const int64_t ULow = XMajor ? FVisible.Left : FVisible.Top;
        const int64_t UHigh = XMajor ? FVisible.Right : FVisible.Bottom;
        for (int64_t U = ULow; U < UHigh; ++U) {
            const int64_t T = (U - U0) * Sign;
            if (T < 0 || T >= Length) continue;
            const int64_t V = V0 + CeilDiv(int128{2} * T * DV - Length, int128{2} * Length);
            if (XMajor)
                Plot(U, V, Pixel);
            else
                Plot(V, U, Pixel);
        }
    }

    // Alternate rule at pixel centres: a centre lies inside when an odd number of edges cross
    // its row at or left of it, so a centre on a left edge is inside and on a right one not.
    // An edge covers the rows from its upper end down to, not including, its lower end.
    void FillPolygon(std::span<const TPoint> Points, uint32_t Pixel) {
        std::vector<int64_t> Crossings;
        for (int64_t Y = FVisible.Top; Y < FVisible.Bottom; ++Y) {
            Crossings.clear();
            for (size_t I = 0; I < Points.size(); ++I) {
                TPoint Upper = Points[I], Lower = Points[(I + 1) % Points.size()];
                if (Upper.Y > Lower.Y) std::swap(Upper, Lower);
                if (Y < Upper.Y || Y >= Lower.Y) continue;
                // The first column whose centre x + 1/2 is at or right of the crossing.
                const int128 DX = int128{Lower.X} - Upper.X, DY = int128{Lower.Y} - Upper.Y;
                const int128 Twice =
                    2 * int128{Upper.X} * DY + (2 * (int128{Y} - Upper.Y) + 1) * DX;
                Crossings.push_back(CeilDiv(Twice - DY, 2 * DY));
            }
            for (int64_t X = FVisible.Left; X < FVisible.Right; ++X) {
                const auto Left = std::count_if(Crossings.begin(), Crossings.end(),
                                                [X](int64_t C) { return C <= X; });
                if (Left % 2 == 1) At(X, Y) = Pixel;
            }
        }
    }

    // Source (Width x Height pixels) placed at (X, Y), copied or ANDed.
    void Draw(int64_t X, int64_t Y, const std::vector<uint32_t>& Source, int64_t Width,
              int64_t Height, bool And) {
        const TBox Box{X, Y, X + Width, Y + Height};
        for (int64_t Row = FVisible.Top; Row < FVisible.Bottom; ++Row)
            for (int64_t Col = FVisible.Left; Col < FVisible.Right; ++Col) {
                if (!Box.Contains(Col, Row)) continue;
                const uint32_t From = Source[(Row - Y) * Width + (Col - X)];
                At(Col, Row) = And ? At(Col, Row) & From : From;
            }
    }

    bool Matches(const TBitmap& Bitmap) const { return SamePixels(Bitmap, FPixels); }

private:
    uint32_t& At(int64_t X, int64_t Y) { return FPixels[Y * FWidth + X]; }

    int64_t FWidth;
    std::vector<uint32_t> FPixels;
    TBox FVisible;
};

// Bytes that make short texts: letters, controls, and the pieces of well-formed and broken
// UTF-8 sequences. A bounded alphabet keeps the glyph cache bounded.
constexpr char TextAlphabet[] = {'A',    'g',    'W',    ' ',    'i',    '|',    'j',    '\0',
                                 '\t',   '\n',   '\r',   '\x1B', '\x7F', '\x80', '\x8F', '\x9F',
                                 '\xA0', '\xBB', '\xBF', '\xC0', '\xC1', '\xC2', '\xDF', '\xE0',
                                 '\xED', '\xEF', '\xF0', '\xF4', '\xF5', '\xFF', 'Q',    '%'};
// For very large text, whose glyphs are costly: a letter, a bad byte, a space and a control.
constexpr char LargeTextAlphabet[] = {'W', '\xFF', ' ', '\x01'};

const char* const FontNames[] = {"MS Sans Serif",    "DejaVu Sans",    "Liberation Serif",
                                 "DejaVu Sans Mono", "No Such Family", "",
                                 "Sans:bold"};
constexpr int32_t FontHeights[] = {-11, -8, -13, -16, -1,        0,         1,       9,
                                   14,  20, -24, -40, INT32_MIN, INT32_MAX, -100000, 3000};
constexpr int32_t FontSizes[] = {8, 10, 12, -9, 0, 1, 400, INT32_MAX, INT32_MIN};
// Text above this many pixels uses the small alphabet.
constexpr int64_t LargeFontPixels = 64;

constexpr int MaxSteps = 48;
constexpr int MaxSide = 64;
constexpr int MaxLongSide = 4096;
constexpr size_t MaxPolygon = 40;

class TCanvasFuzzer {
public:
    explicit TCanvasFuzzer(FuzzedDataProvider& Input) : In(Input) {}

    void Run() {
        ResizeMain();
        for (int Step = 0; Step < MaxSteps && In.remaining_bytes() > 0; ++Step) {
            using TStep = void (TCanvasFuzzer::*)();
            // Drawing comes up more often than the settings it uses.
            static constexpr TStep Steps[] = {&TCanvasFuzzer::ResizeMain,
                                              &TCanvasFuzzer::ResizeSource,
                                              &TCanvasFuzzer::SetPen,
                                              &TCanvasFuzzer::SetBrush,
                                              &TCanvasFuzzer::SetFont,
                                              &TCanvasFuzzer::SetClip,
                                              &TCanvasFuzzer::SetOriginAndCopyMode,
                                              &TCanvasFuzzer::MoveTo,
                                              &TCanvasFuzzer::LineTo,
                                              &TCanvasFuzzer::LineTo,
                                              &TCanvasFuzzer::Rectangle,
                                              &TCanvasFuzzer::FillRect,
                                              &TCanvasFuzzer::Polygon,
                                              &TCanvasFuzzer::Polygon,
                                              &TCanvasFuzzer::SetPixels,
                                              &TCanvasFuzzer::ReadPixels,
                                              &TCanvasFuzzer::TextOut,
                                              &TCanvasFuzzer::TextRect,
                                              &TCanvasFuzzer::Measure,
                                              &TCanvasFuzzer::Draw};
            (this->*Pick(In, Steps))();
        }
        Detached();
    }

private:
    // The main bitmap's canvas, and the twin that draws the same on the general paths. The
    // scaled bitmap draws it too, at a scale: no model checks its pixels, but the sanitizers
    // see every store stay inside it and every sum in range.
    template <typename TAction>
    void OnBoth(TAction&& Action) {
        Action(*Main.Canvas(), Main);
        Action(TwinCanvas, Twin);
        Action(*Scaled.Canvas(), Scaled);
    }
    // Mostly near the bitmap, often at the edges of the 32-bit plane or of the polygon short
    // cut's range, sometimes anywhere.
    int32_t Coordinate(int Extent) {
        constexpr int64_t Limit = TRasterDevice::SmallCoordinateLimit;
        constexpr int64_t Anchors[] = {INT32_MIN,        INT32_MAX,           Limit,   -Limit,
                                       int64_t{1} << 30, -(int64_t{1} << 30), 1 << 16, -(1 << 16)};
        const uint8_t Kind = In.ConsumeIntegral<uint8_t>();
        if (Kind < 128)
            return In.ConsumeIntegralInRange<int32_t>(-8, std::min(Extent, MaxLongSide) + 8);
        if (Kind < 248) return SaturateToInt32(Anchors[Kind % 8] + In.ConsumeIntegral<int8_t>());
        return In.ConsumeIntegral<int32_t>();
    }
    TPoint AnyPoint() { return Point(Coordinate(Main.Width()), Coordinate(Main.Height())); }
    TRect AnyRect() {
        const TPoint A = AnyPoint(), B = AnyPoint();
        return Rect(A.X, A.Y, B.X, B.Y);
    }
    TColor AnyColor() {
        constexpr TColor Special[] = {
            clBlack,          clWhite, clBtnFace, clWindowText,
            SystemColor(200), clNone,  clDefault, static_cast<TColor>(0xFF00FF00u)};
        const uint8_t Kind = In.ConsumeIntegral<uint8_t>();
        if (Kind < 16) return Special[Kind % 8];
        return In.ConsumeIntegral<int32_t>() & 0xFFFFFF;
    }
    std::string AnyText(bool Large) {
        std::string Text;
        const int Length = In.ConsumeIntegralInRange(0, 12);
        for (int I = 0; I < Length; ++I)
            Text += Large ? LargeTextAlphabet[In.ConsumeIntegral<uint8_t>() % 4]
                          : TextAlphabet[In.ConsumeIntegral<uint8_t>() % sizeof TextAlphabet];
        return Text;
    }
    bool LargeFont() const {
        const int64_t Height = Canvas().Font()->Height();
        return Height > LargeFontPixels || Height < -LargeFontPixels;
    }
    TCanvas& Canvas() const { return *Main.Canvas(); }

    // Small sizes mostly, long thin ones, negative ones, and ones too large to allocate.
    std::pair<int, int> AnySize() {
        switch (In.ConsumeIntegralInRange(0, 7)) {
            case 0:
                return {1, In.ConsumeIntegralInRange(0, MaxLongSide)};
            case 1:
                return {In.ConsumeIntegralInRange(0, MaxLongSide), 1};
            case 2:
                return {In.ConsumeIntegralInRange(-3, 0), In.ConsumeIntegralInRange(-3, 8)};
            case 3: {
                constexpr std::pair<int, int> Edges[] = {{0, INT32_MAX},         {INT32_MAX, 0},
                                                         {INT32_MAX, INT32_MAX}, {1 << 15, 1 << 14},
                                                         {1 << 16, 1 << 16},     {-1, INT32_MAX}};
                return Pick(In, Edges);
            }
            default:
                return {In.ConsumeIntegralInRange(0, MaxSide),
                        In.ConsumeIntegralInRange(0, MaxSide)};
        }
    }

    // Sets a bitmap's size and checks the outcome: a new size is all white, the same size
    // keeps the pixels, and a size too large raises and keeps the bitmap as it was.
    static bool Resize(TBitmap& Bitmap, std::pair<int, int> Size) {
        const int Width = std::max(Size.first, 0), Height = std::max(Size.second, 0);
        const bool TooLarge =
            static_cast<uint64_t>(Width) * static_cast<uint64_t>(Height) > TBitmap::MaxPixelCount;
        const int OldWidth = Bitmap.Width(), OldHeight = Bitmap.Height();
        const std::vector<uint32_t> Before = PixelsOf(Bitmap);
        try {
            Bitmap.SetSize(Size.first, Size.second);
        } catch (const Exception&) {
            Require(TooLarge, "a bitmap size within the limit raised");
            Require(Bitmap.Width() == OldWidth && Bitmap.Height() == OldHeight &&
                        SamePixels(Bitmap, Before),
                    "a size that raised changed the bitmap");
            return false;
        }
        Require(!TooLarge, "a bitmap size beyond the limit was accepted");
        Require(Bitmap.Width() == Width && Bitmap.Height() == Height,
                "a bitmap does not have the size it was given");
        const std::span<const uint32_t> After = PixelSpan(Bitmap);
        if (Width == OldWidth && Height == OldHeight)
            Require(SamePixels(Bitmap, Before), "the same size changed the pixels");
        else
            Require(std::all_of(After.begin(), After.end(),
                                [](uint32_t P) { return P == 0xFFFFFFFFu; }),
                    "a new size did not clear the bitmap to white");
        return true;
    }

    void ResizeMain() {
        const std::pair<int, int> Size = AnySize();
        if (Resize(Main, Size)) Require(Resize(Twin, Size), "the twin bitmap did not resize");
        static constexpr double Scales[] = {1.5, 2.0, 3.0, 0.5, 1.25};
        try {
            Scaled.SetLogicalSize(Size.first, Size.second, Pick(In, Scales));
        } catch (const EOutOfResources&) {
            Scaled.SetSize(0, 0);
        }
    }

    // The source of copies: resized, then partly covered by a copy of the main bitmap.
    void ResizeSource() {
        Resize(Source, AnySize());
        const TPoint At = Point(Coordinate(Source.Width()), Coordinate(Source.Height()));
        TReference Expected(Source, Source.Canvas()->ClipRect());
        Expected.Draw(At.X, At.Y, PixelsOf(Main), Main.Width(), Main.Height(), false);
        Source.Canvas()->Draw(At.X, At.Y, &Main);
        Require(Expected.Matches(Source), "a copy into another bitmap has the wrong pixels");
    }

    void SetPen() {
        const TColor Color = AnyColor();
        const uint8_t Flags = In.ConsumeIntegral<uint8_t>();
        const int Width = In.ConsumeIntegral<int8_t>();
        OnBoth([&](TCanvas& C, TBitmap&) {
            C.Pen()->SetColor(Color);
            C.Pen()->SetStyle(Flags & 1 ? psClear : psSolid);
            C.Pen()->SetWidth(Width);
        });
    }

    void SetBrush() {
        const TColor Color = AnyColor();
        const uint8_t Flags = In.ConsumeIntegral<uint8_t>();
        OnBoth([&](TCanvas& C, TBitmap&) {
            if (Flags & 1) C.Brush()->SetStyle(bsClear);
            if (Flags & 2) {
                C.Brush()->SetColor(Color);
                Require(C.Brush()->Style() == bsSolid, "a brush colour left the brush clear");
            }
        });
    }

    void SetFont() {
        const char* Name = Pick(In, FontNames);
        const TColor Color = AnyColor();
        const uint8_t Flags = In.ConsumeIntegral<uint8_t>();
        const bool BySize = Flags & 0x10;
        const int32_t Size = BySize ? Pick(In, FontSizes) : Pick(In, FontHeights);
        TFontStyles Style;
        for (TFontStyle S : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
            if (Flags & (1 << S)) Style.Include(S);
        TFont Font;
        Font.SetName(Name);
        Font.SetColor(Color);
        Font.SetStyle(Style);
        if (BySize) {
            Font.SetSize(Size);
            // Sizes whose pixel height fits in 32 bits come back unchanged.
            if (std::abs(int64_t{Size}) <= INT32_MAX / 2)
                Require(Font.Size() == Size, "a font size did not come back");
        } else {
            Font.SetHeight(Size);
        }
        // Handed over whole, or setting by setting.
        const bool Whole = Flags & 0x20;
        OnBoth([&](TCanvas& C, TBitmap&) {
            if (Whole) {
                C.SetFont(&Font);
            } else {
                C.Font()->SetName(Font.Name());
                C.Font()->SetHeight(Font.Height());
                C.Font()->SetColor(Font.Color());
                C.Font()->SetStyle(Font.Style());
            }
        });
        const TFont& Set = *Canvas().Font();
        Require(Set.Name() == Font.Name() && Set.Height() == Font.Height() &&
                    Set.Color() == Font.Color() && Set.Style() == Font.Style(),
                "the canvas font did not take every setting");
    }

    void SetClip() {
        TRect Clip;
        switch (In.ConsumeIntegralInRange(0, 3)) {
            case 0:
                Clip = WholePlane;
                break;
            case 1:
                Clip = Rect(0, 0, Main.Width(), Main.Height());
                break;
            default:
                Clip = AnyRect();
                break;
        }
        OnBoth([&](TCanvas& C, TBitmap&) { C.SetClipRect(Clip); });
    }

    void SetOriginAndCopyMode() {
        const TPoint Origin = AnyPoint();
        const TCopyMode Mode = In.ConsumeBool() ? cmSrcAnd : cmSrcCopy;
        OnBoth([&](TCanvas& C, TBitmap&) {
            C.SetOrigin(Origin);
            C.SetCopyMode(Mode);
        });
    }

    void MoveTo() {
        const TPoint P = AnyPoint();
        OnBoth([&](TCanvas& C, TBitmap&) { C.MoveTo(P.X, P.Y); });
        Require(Canvas().PenPos() == P, "MoveTo did not set the pen position");
    }

    // Checks a drawing operation against the reference and the twin against the main bitmap.
    void Check(const TReference& Expected, const char* What) {
        Require(SamePixels(Main, PixelSpan(Twin)), "short cuts and general paths differ");
        Require(Expected.Matches(Main), What);
    }
    TReference Reference() const { return TReference(Main, Canvas().ClipRect()); }
    // A canvas rectangle in device coordinates, without the 32-bit plane's edge.
    TBox OnDevice(const TRect& R) const {
        const TPoint O = Canvas().Origin();
        return {R.Left + int64_t{O.X}, R.Top + int64_t{O.Y}, R.Right + int64_t{O.X},
                R.Bottom + int64_t{O.Y}};
    }
    bool Outlined() const { return Canvas().Pen()->Style() != psClear; }
    bool Filled() const { return Canvas().Brush()->Style() != bsClear; }
    uint32_t PenPixel() const { return PixelOf(Canvas().Pen()->Color()); }
    uint32_t BrushPixel() const { return PixelOf(Canvas().Brush()->Color()); }

    void LineTo() {
        const TPoint To = AnyPoint();
        TReference Expected = Reference();
        const TPoint Origin = Canvas().Origin();
        if (Outlined())
            Expected.Line(Moved(Canvas().PenPos(), Origin), Moved(To, Origin), PenPixel());
        OnBoth([&](TCanvas& C, TBitmap&) { C.LineTo(To.X, To.Y); });
        Check(Expected, "a line has the wrong pixels");
        Require(Canvas().PenPos() == To, "LineTo did not move the pen position to its end");
    }

    void Rectangle() {
        const TRect R = AnyRect();
        TReference Expected = Reference();
        const TPoint O = Canvas().Origin();
        const TBox Box{
            std::min(R.Left, R.Right) + int64_t{O.X}, std::min(R.Top, R.Bottom) + int64_t{O.Y},
            std::max(R.Left, R.Right) + int64_t{O.X}, std::max(R.Top, R.Bottom) + int64_t{O.Y}};
        // The pen covers the outermost columns and rows, the brush what they leave.
        const bool Empty = Box.Left == Box.Right || Box.Top == Box.Bottom;
        const TBox Inside{Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1};
        if (!Empty && Filled()) Expected.Fill(Outlined() ? Inside : Box, BrushPixel());
        if (!Empty && Outlined()) {
            const uint32_t Pen = PenPixel();
            Expected.Fill({Box.Left, Box.Top, Box.Right, Box.Top + 1}, Pen);
            Expected.Fill({Box.Left, Box.Bottom - 1, Box.Right, Box.Bottom}, Pen);
            Expected.Fill({Box.Left, Box.Top, Box.Left + 1, Box.Bottom}, Pen);
            Expected.Fill({Box.Right - 1, Box.Top, Box.Right, Box.Bottom}, Pen);
        }
        OnBoth([&](TCanvas& C, TBitmap&) { C.Rectangle(R); });
        Check(Expected, "a rectangle has the wrong pixels");
    }

    void FillRect() {
        const TRect R = AnyRect();
        TReference Expected = Reference();
        if (Filled()) Expected.Fill(OnDevice(R), BrushPixel());
        OnBoth([&](TCanvas& C, TBitmap&) { C.FillRect(R); });
        Check(Expected, "FillRect has the wrong pixels");
    }

    // Mostly up to the short cut's vertex count, as scattered points or as a small cell.
    void Polygon() {
        const uint8_t Kind = In.ConsumeIntegral<uint8_t>();
        const size_t Count =
            Kind < 192 ? Kind % (TRasterDevice::MaxSmallPolygon + 1) : Kind % (MaxPolygon + 1);
        std::vector<TPoint> Points(Count);
        if (In.ConsumeBool()) {
            const TPoint Centre = AnyPoint();
            for (TPoint& P : Points)
                P = Point(SaturateToInt32(int64_t{Centre.X} + In.ConsumeIntegralInRange(-12, 12)),
                          SaturateToInt32(int64_t{Centre.Y} + In.ConsumeIntegralInRange(-12, 12)));
        } else {
            for (TPoint& P : Points) P = AnyPoint();
        }

        TReference Expected = Reference();
        std::vector<TPoint> Device(Count);
        for (size_t I = 0; I < Count; ++I) Device[I] = Moved(Points[I], Canvas().Origin());
        if (Count >= 3 && Filled()) Expected.FillPolygon(Device, BrushPixel());
        if (Count >= 2 && Outlined())
            for (size_t I = 0; I < Count; ++I)
                Expected.Line(Device[I], Device[(I + 1) % Count], PenPixel());
        OnBoth([&](TCanvas& C, TBitmap&) { C.Polygon(Points); });
        Check(Expected, "a polygon has the wrong pixels");
    }

    void SetPixels() {
        const TPoint P = AnyPoint();
        const TColor Color = AnyColor();
        TReference Expected = Reference();
        const TPoint D = Moved(P, Canvas().Origin());
        Expected.Plot(D.X, D.Y, PixelOf(Color));
        OnBoth([&](TCanvas& C, TBitmap&) { C.SetPixels(P.X, P.Y, Color); });
        Check(Expected, "a pixel write has the wrong pixels");
    }

    // The stored colour inside the clip and the bitmap, -1 elsewhere.
    void ReadPixels() {
        const TPoint P = AnyPoint();
        const TPoint O = Canvas().Origin();
        const int64_t X = int64_t{P.X} + O.X, Y = int64_t{P.Y} + O.Y;
        const TBox Visible = VisibleBox(Main, Canvas().ClipRect());
        const TColor Expected =
            Visible.Contains(X, Y) ? PixelToColor(Main.ScanLine(static_cast<int>(Y))[X]) : -1;
        Require(Canvas().Pixels(P.X, P.Y) == Expected, "a pixel read the wrong value");
    }

    // Texts are not modelled pixel by pixel, as glyph shapes are the font's: the twin draws
    // them without a clip, which inside the clip must give the same pixels, no pixel outside
    // the clip or Box changes, and each one inside is a blend of the font colour with what lay
    // beneath: the brush within Cell unless it is clear, the old pixel elsewhere.
    template <typename TDraw>
    void CheckText(const TBox& Box, const TBox& Cell, TDraw&& DrawText) {
        const std::vector<uint32_t> Before = PixelsOf(Main);
        const TRect Clip = Canvas().ClipRect();
        const TBox Visible = VisibleBox(Main, Clip);
        const uint32_t Ink = PixelOf(Canvas().Font()->Color());
        DrawText(Canvas());
        DrawText(*Scaled.Canvas());
        TwinCanvas.SetClipRect(WholePlane);
        DrawText(TwinCanvas);
        TwinCanvas.SetClipRect(Clip);
        const TBox All = VisibleBox(Main, WholePlane);
        for (int Y = 0; Y < All.Bottom; ++Y)
            for (int X = 0; X < All.Right; ++X) {
                const uint32_t Drawn = Main.ScanLine(Y)[X], Unclipped = Twin.ScanLine(Y)[X];
                const uint32_t Old = Before[static_cast<size_t>(Y) * Main.Width() + X];
                Twin.ScanLine(Y)[X] = Drawn;
                if (!Box.Contains(X, Y)) {
                    Require(Drawn == Old && Unclipped == Old,
                            "text changed a pixel outside its box");
                } else if (!Visible.Contains(X, Y)) {
                    Require(Drawn == Old, "text changed a pixel outside the clip");
                } else {
                    Require(Drawn == Unclipped,
                            "clipped text differs from the unclipped text inside the clip");
                    const uint32_t Under = Filled() && Cell.Contains(X, Y) ? BrushPixel() : Old;
                    Require(Blended(Drawn, Under, Ink),
                            "a text pixel is no blend of the font colour and what lay beneath");
                }
            }
    }

    void TextOut() {
        const TPoint P = AnyPoint();
        const std::string Text = AnyText(LargeFont());
        const TSize Extent = Canvas().TextExtent(Text);
        const TPoint O = Canvas().Origin();
        const int64_t Left = int64_t{P.X} + O.X, Top = int64_t{P.Y} + O.Y;
        constexpr TBox Anywhere{INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX};
        CheckText(Anywhere, {Left, Top, Left + Extent.cx, Top + Extent.cy},
                  [&](TCanvas& C) { C.TextOut(P.X, P.Y, Text); });
        const TPoint End = Point(SaturateToInt32(int64_t{P.X} + Extent.cx), P.Y);
        Require(Canvas().PenPos() == End, "TextOut did not move the pen to the end of the text");
    }

    void TextRect() {
        const TRect R = AnyRect();
        const TPoint P = AnyPoint();
        const std::string Text = AnyText(LargeFont());
        const TBox Box = OnDevice(R);
        CheckText(Box, Box, [&](TCanvas& C) { C.TextRect(R, P.X, P.Y, Text); });
    }

    // Every text is as high as the font's line; a text is as wide as its characters together,
    // which for plain letters means the sum of its parts.
    void Measure() {
        const bool Large = LargeFont();
        const std::string A = AnyText(Large), B = AnyText(Large);
        const TCanvas& C = Canvas();
        Require(C.TextHeight(A) == C.TextHeight(B), "texts of one font differ in height");
        Require(C.TextWidth("") == 0, "an empty text has a width");
        const auto Plain = [](const std::string& Text) {
            return std::all_of(Text.begin(), Text.end(),
                               [](char Ch) { return Ch >= 0x20 && Ch < 0x7F; });
        };
        if (Plain(A) && Plain(B))
            Require(C.TextWidth(A + B) == C.TextWidth(A) + C.TextWidth(B),
                    "a text is not as wide as its parts");
    }

    // Another bitmap or the bitmap itself, copied or ANDed at any place.
    void Draw() {
        const TPoint P = AnyPoint();
        const bool Itself = In.ConsumeBool();
        const TBitmap& From = Itself ? Main : Source;
        TReference Expected = Reference();
        const TPoint D = Moved(P, Canvas().Origin());
        Expected.Draw(D.X, D.Y, PixelsOf(From), From.Width(), From.Height(),
                      Canvas().CopyMode() == cmSrcAnd);
        OnBoth([&](TCanvas& C, TBitmap& Target) { C.Draw(P.X, P.Y, Itself ? &Target : &Source); });
        Check(Expected, "a bitmap copy has the wrong pixels");
    }

    // A canvas without a device draws nothing and reads -1.
    void Detached() {
        TCanvas C;
        const TPoint P = AnyPoint();
        C.SetOrigin(AnyPoint());
        C.LineTo(P.X, P.Y);
        C.Rectangle(AnyRect());
        const TPoint Points[] = {AnyPoint(), AnyPoint(), AnyPoint()};
        C.Polygon(Points);
        C.TextOut(P.X, P.Y, AnyText(false));
        C.Draw(P.X, P.Y, &Main);
        Require(C.Pixels(P.X, P.Y) == -1, "a canvas without a device read a pixel");
    }

    FuzzedDataProvider& In;
    TBitmap Main, Twin, Source, Scaled;
    TRasterDevice& TwinDevice = GeneralDevice(Twin);
    TCanvas TwinCanvas{&TwinDevice};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    TCanvasFuzzer(Input).Run();
    return 0;
}
