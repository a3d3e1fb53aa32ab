/*
 * Draws lines, shapes, text and bitmaps through cairo into an SVG or PDF document that grows in
 * memory until it is saved. Drawing calls take logical coordinates; TImpl scales them, rounds them
 * to whole device pixels and cuts the result to the clip. What reaches cairo is counted by Record,
 * and a failure met on the way is kept as text rather than thrown. SaveToFile finishes the
 * document once, after which drawing calls do nothing, and then either throws the kept failure or
 * writes the bytes.
 */
#include "qtz/platform/cairo/VectorDevice.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "qtz/platform/DrawTools.h"
#include "qtz/platform/FontEngine.h"
#include "qtz/platform/GraphicErrors.h"
#include "qtz/platform/ImageWriter.h"

namespace qtz {

// The same limit is stated in two places; the build stops when they drift apart.
static_assert(MaxImageExtent(TImageFormat::Svg) == TVectorDevice::MaxExtent &&
              MaxImageExtent(TImageFormat::Pdf) == TVectorDevice::MaxExtent);

namespace {

// A PDF page has 72 points an inch; a device pixel is 1/96 inch, as fonts are measured.
constexpr double PointsPerPixel = 72.0 / 96.0;

// Device coordinates further out than this from the clip are cut off before cairo sees them:
// cairo's fixed-point coordinates hold about 2^23.
constexpr double GuardMargin = 64;

struct TDevicePoint {
    double X, Y;
};

struct TBox {
    double Left, Top, Right, Bottom;
    // All four edges count as inside, so a point lying on the guard box needs no cutting.
    bool Contains(TDevicePoint P) const {
        return P.X >= Left && P.X <= Right && P.Y >= Top && P.Y <= Bottom;
    }
};

// Cairo's stream callback. Closure is the Bytes string of a TImpl, whose address must hold as long
// as the surface lives; the device keeps its TImpl on the heap, so it does.
cairo_status_t AppendBytes(void* Closure, const unsigned char* Data, unsigned int Length) {
    static_cast<std::string*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
    return CAIRO_STATUS_SUCCESS;
}

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128/255 and blue 1.
void SetColor(cairo_t* Cr, TColor Color) {
    const auto Channel = [Color](int Shift) { return ((Color >> Shift) & 0xFF) / 255.0; };
    cairo_set_source_rgb(Cr, Channel(0), Channel(8), Channel(16));
}

// Sutherland-Hodgman: the part of the polygon Points inside Box.
std::vector<TDevicePoint> ClipPolygon(std::vector<TDevicePoint> Points, const TBox& Box) {
    // One pass against one edge of the box: keeps the vertices inside it and adds a crossing point
    // wherever a side changes from in to out or back. The next pass works on what this one left,
    // and an empty list passes through unchanged.
    const auto Side = [&](auto Inside, auto Cross) {
        std::vector<TDevicePoint> Out;
        for (size_t I = 0; I < Points.size(); ++I) {
            const TDevicePoint A = Points[I], B = Points[(I + 1) % Points.size()];
            const bool InA = Inside(A), InB = Inside(B);
            if (InA) Out.push_back(A);
            if (InA != InB) Out.push_back(Cross(A, B));
        }
        Points = std::move(Out);
    };
    // Called only when A and B lie on different sides of the edge, so the divisor is not zero.
    // From (-10, 0) to (30, 20) with X = 0 the crossing is at Y = 20 * 10 / 40 = 5.
    const auto AtX = [](TDevicePoint A, TDevicePoint B, double X) {
        return TDevicePoint{X, A.Y + (B.Y - A.Y) * (X - A.X) / (B.X - A.X)};
    };
    const auto AtY = [](TDevicePoint A, TDevicePoint B, double Y) {
        return TDevicePoint{A.X + (B.X - A.X) * (Y - A.Y) / (B.Y - A.Y), Y};
    };
    Side([&](TDevicePoint P) { return P.X >= Box.Left; },
         [&](TDevicePoint A, TDevicePoint B) { return AtX(A, B, Box.Left); });
    Side([&](TDevicePoint P) { return P.X <= Box.Right; },
         [&](TDevicePoint A, TDevicePoint B) { return AtX(A, B, Box.Right); });
    Side([&](TDevicePoint P) { return P.Y >= Box.Top; },
         [&](TDevicePoint A, TDevicePoint B) { return AtY(A, B, Box.Top); });
    Side([&](TDevicePoint P) { return P.Y <= Box.Bottom; },
         [&](TDevicePoint A, TDevicePoint B) { return AtY(A, B, Box.Bottom); });
    return Points;
}

// Liang-Barsky: cuts the segment A-B to Box; false when nothing of it lies inside.
bool ClipSegment(TDevicePoint& A, TDevicePoint& B, const TBox& Box) {
    // The part of the segment still kept, as fractions of the way from A to B. From (-10, 0) to
    // (30, 0) in a box from X = 0 to 20, the left edge raises T0 to 10/40 = 0.25 and the right
    // edge lowers T1 to 30/40 = 0.75, leaving 0 to 20.
    double T0 = 0, T1 = 1;
    const double DX = B.X - A.X, DY = B.Y - A.Y;
    const auto Edge = [&](double P, double Q) {
        // The segment runs parallel to this edge: it is wholly on one side, and dividing by P is
        // not possible.
        if (P == 0) return Q >= 0;
        const double R = Q / P;
        // A negative P means the segment enters the box across this edge, a positive one that it
        // leaves. Entering after T1 or leaving before T0 means that nothing is inside.
        if (P < 0) {
            if (R > T1) return false;
            T0 = std::max(T0, R);
        } else {
            if (R < T0) return false;
            T1 = std::min(T1, R);
        }
        return true;
    };
    if (!Edge(-DX, A.X - Box.Left) || !Edge(DX, Box.Right - A.X) || !Edge(-DY, A.Y - Box.Top) ||
        !Edge(DY, Box.Bottom - A.Y))
        return false;
    // Both ends are computed from the old A, which the next line overwrites.
    const TDevicePoint From = A;
    A = {From.X + T0 * DX, From.Y + T0 * DY};
    B = {From.X + T1 * DX, From.Y + T1 * DY};
    return true;
}

}  // namespace

struct TVectorDevice::TImpl {
    TImageFormat Format;
    int Width, Height;
    double Scale;
    // Width of lines and outlines in whole device pixels, at least 1.
    int32_t Thick;
    std::string Bytes;
    cairo_surface_t* Surface = nullptr;
    cairo_t* Cr = nullptr;
    bool Finished = false;
    // Why the picture cannot be written; empty while all is well. SaveToFile throws it.
    std::string Failure;
    size_t Shapes = 0;
    // One cairo face for each font file and face index, owned by the map and released in the
    // destructor.
    std::map<std::pair<std::string, int>, cairo_font_face_t*> Faces;
    // Places and Glyphs are working buffers of DrawText, kept here so that their memory is reused
    // from one call to the next.
    std::vector<TGlyphPlace> Places;
    std::vector<cairo_glyph_t> Glyphs;

    // Destroying a surface that was not finished can still send bytes to AppendBytes; Bytes
    // outlives this body, so they have somewhere to go.
    ~TImpl() {
        if (Cr) cairo_destroy(Cr);
        if (Surface) cairo_surface_destroy(Surface);
        for (auto& [Key, Face] : Faces) cairo_font_face_destroy(Face);
    }

    // Edges are rounded, not sizes, so shapes that share a logical edge share the device edge too.
    // At scale 1.5 the spans 0 to 3 and 3 to 6 become 0 to 5 and 5 to 9, with no gap between them.
    double ToDevice(int32_t V) const {
        return Scale == 1.0 ? V : static_cast<double>(std::llround(V * Scale));
    }
    TDevicePoint ToDevice(TPoint P) const { return {ToDevice(P.X), ToDevice(P.Y)}; }
    TBox ToDevice(const TRect& R) const {
        return {ToDevice(R.Left), ToDevice(R.Top), ToDevice(R.Right), ToDevice(R.Bottom)};
    }
    TBox Page() const { return {0, 0, ToDevice(Width), ToDevice(Height)}; }

    // Clip within the page in device pixels; empty when nothing can be drawn.
    TBox DeviceClip(const TRect& Clip) const {
        const TBox C = ToDevice(Clip), P = Page();
        return {std::max(C.Left, P.Left), std::max(C.Top, P.Top), std::min(C.Right, P.Right),
                std::min(C.Bottom, P.Bottom)};
    }
    static bool Empty(const TBox& B) { return B.Left >= B.Right || B.Top >= B.Bottom; }
    static TBox Grown(const TBox& B, double By) {
        return {B.Left - By, B.Top - By, B.Right + By, B.Bottom + By};
    }

    // Shapes passes MaxShapes with the first refused shape, so later drawing calls return at once.
    bool Drawing() const { return Cr && !Finished && Shapes <= MaxShapes; }

    // Counts a shape cairo is about to keep; false, with the picture failed, past MaxShapes.
    bool Record() {
        if (++Shapes <= MaxShapes) return true;
        // An earlier failure keeps its text, being the first cause.
        if (Failure.empty())
            Failure =
                "more than the " + std::to_string(MaxShapes) +
                " shapes a vector picture holds, about 2 GB of memory; draw fewer, or write a "
                "raster picture (.png, .jpg)";
        return false;
    }
    // Uses up the path either way: a path left behind by a refused fill would become part of the
    // next shape.
    void Fill() {
        if (Record())
            cairo_fill(Cr);
        else
            cairo_new_path(Cr);
    }
    // Fills the path and keeps it for a stroke, which then fails alike.
    void FillPreserve() {
        if (Record()) cairo_fill_preserve(Cr);
    }

    // Runs Draw with the output cut to Clip unless the shape's Extent lies inside it or the
    // clip is the whole page; nothing when the two do not meet.
    template <typename TDraw>
    void Clipped(const TBox& Clip, const TBox& Extent, TDraw Draw) {
        // Boxes that only touch share no pixels and are skipped as well.
        if (Empty(Clip) || Extent.Right <= Clip.Left || Extent.Left >= Clip.Right ||
            Extent.Bottom <= Clip.Top || Extent.Top >= Clip.Bottom)
            return;
        const TBox P = Page();
        const bool Inside = (Extent.Left >= Clip.Left && Extent.Right <= Clip.Right &&
                             Extent.Top >= Clip.Top && Extent.Bottom <= Clip.Bottom) ||
                            (Clip.Left <= P.Left && Clip.Top <= P.Top && Clip.Right >= P.Right &&
                             Clip.Bottom >= P.Bottom);
        if (Inside) return Draw();
        // A cairo clip can only be narrowed, so the restore is what brings the old one back. It
        // also undoes the colour, font and line width Draw has set.
        cairo_save(Cr);
        cairo_rectangle(Cr, Clip.Left, Clip.Top, Clip.Right - Clip.Left, Clip.Bottom - Clip.Top);
        cairo_clip(Cr);
        Draw();
        cairo_restore(Cr);
    }

    // Points must not be empty, since the first one starts the box; the callers return before
    // that. By leaves room for the width of the stroke.
    static TBox ExtentOf(const std::vector<TDevicePoint>& Points, double By) {
        TBox B{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
        for (TDevicePoint P : Points) {
            B.Left = std::min(B.Left, P.X);
            B.Right = std::max(B.Right, P.X);
            B.Top = std::min(B.Top, P.Y);
            B.Bottom = std::max(B.Bottom, P.Y);
        }
        return Grown(B, By);
    }

    // Like Fill, leaves no path behind, whether the shape is drawn or refused.
    void Stroke(TColor Color) {
        if (!Record()) return cairo_new_path(Cr);
        SetColor(Cr, Color);
        cairo_set_line_width(Cr, Thick);
        cairo_stroke(Cr);
    }

    cairo_font_face_t* FaceOf(const TFaceSource& Source) {
        // The entry goes in as null and is filled in below, so a face is created on its first use
        // and found on later ones.
        auto [It, Inserted] = Faces.try_emplace({Source.Path, Source.Index}, nullptr);
        if (Inserted) {
            FcPattern* Pattern = FcPatternCreate();
            FcPatternAddString(Pattern, FC_FILE,
                               reinterpret_cast<const FcChar8*>(Source.Path.c_str()));
            FcPatternAddInteger(Pattern, FC_INDEX, Source.Index);
            It->second = cairo_ft_font_face_create_for_pattern(Pattern);
            // Cairo holds what it needs of the pattern, so this reference can go.
            FcPatternDestroy(Pattern);
        }
        return It->second;
    }
};

// All arguments are checked before a cairo surface exists, so a refused picture leaves nothing to
// release.
TVectorDevice::TVectorDevice(TImageFormat Format, int Width, int Height, double Scale)
    : FImpl(std::make_unique<TImpl>()) {
    // Builds the exception and leaves the throw to the caller, so every refusal names the format,
    // size and scale.
    const auto Refuse = [&](const std::string& Reason) {
        return EInvalidGraphicOperation(std::string("Cannot make the ") + ImageFormatName(Format) +
                                        " picture of " + std::to_string(Width) + " x " +
                                        std::to_string(Height) + " pixels at scale " +
                                        ScaleText(Scale) + ": " + Reason);
    };
    if (!IsVectorFormat(Format)) throw Refuse("it is not a vector format");
    if (Width < 1 || Height < 1) throw Refuse("the width and the height must be at least 1");
    // Written as a negated range so that a NaN scale, which fails every comparison, is refused
    // too.
    if (!(Scale >= TPixelView::MinScale && Scale <= TPixelView::MaxScale))
        throw Refuse("the scale must lie from " + ScaleText(TPixelView::MinScale) + " to " +
                     ScaleText(TPixelView::MaxScale));
    // Kept as doubles, since the product may not fit an int before the limit is checked. A width
    // of 1 at a scale below 0.5 would round to 0, hence the second check for at least 1.
    const double DeviceWidth = std::round(Width * Scale), DeviceHeight = std::round(Height * Scale);
    if (DeviceWidth < 1 || DeviceHeight < 1)
        throw Refuse("the width and the height times the scale must round to at least 1");
    if (DeviceWidth > MaxExtent || DeviceHeight > MaxExtent)
        throw Refuse("more than the " + std::to_string(MaxExtent) +
                     " device pixels a vector picture spans");

    TImpl& I = *FImpl;
    I.Format = Format;
    I.Width = Width;
    I.Height = Height;
    I.Scale = Scale;
    // Rounded to whole pixels and never below 1: scale 1.4 gives 1, scale 1.5 gives 2.
    I.Thick = std::max<int32_t>(1, static_cast<int32_t>(std::lround(Scale)));
    if (Format == TImageFormat::Svg) {
        I.Surface =
            cairo_svg_surface_create_for_stream(AppendBytes, &I.Bytes, DeviceWidth, DeviceHeight);
        cairo_svg_surface_set_document_unit(I.Surface, CAIRO_SVG_UNIT_PX);
    } else {
        // The PDF surface is measured in points: 960 device pixels make a page 720 points wide.
        I.Surface = cairo_pdf_surface_create_for_stream(
            AppendBytes, &I.Bytes, DeviceWidth * PointsPerPixel, DeviceHeight * PointsPerPixel);
    }
    I.Cr = cairo_create(I.Surface);
    // From here on both formats are drawn in device pixels; without this scaling PDF shapes would
    // come out a third too large for the page.
    if (Format == TImageFormat::Pdf) cairo_scale(I.Cr, PointsPerPixel, PointsPerPixel);
    // Pixel-grid shapes: corners stay square, as the raster device's.
    cairo_set_line_cap(I.Cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(I.Cr, CAIRO_LINE_JOIN_MITER);
    // Where a polygon crosses itself, an area enclosed twice stays unfilled.
    cairo_set_fill_rule(I.Cr, CAIRO_FILL_RULE_EVEN_ODD);
    // A surface that could not be made also leaves the context in an error state. The reason is
    // kept for SaveToFile, and the constructor does not throw it.
    if (cairo_status(I.Cr) != CAIRO_STATUS_SUCCESS)
        I.Failure = cairo_status_to_string(cairo_status(I.Cr));
}

TVectorDevice::~TVectorDevice() = default;

TImageFormat TVectorDevice::Format() const {
    return FImpl->Format;
}

double TVectorDevice::Scale() const {
    return FImpl->Scale;
}

// In logical pixels, before scaling.
TRect TVectorDevice::Bounds() const {
    return Rect(0, 0, FImpl->Width, FImpl->Height);
}

// Each segment runs through the centres of the pixels a raster line sets, from the near edge of
// its first pixel to the far edge of its last one: its centre line moved back half a step.
void TVectorDevice::DrawPolyline(std::span<const TPoint> Points, TColor Color, const TRect& Clip) {
    TImpl& I = *FImpl;
    if (!I.Drawing() || Points.size() < 2) return;
    const TBox C = I.DeviceClip(Clip);
    if (TImpl::Empty(C)) return;
    const TBox Guard = TImpl::Grown(C, GuardMargin);
    // Half the thickness, the distance from the edge of a line to its centre.
    const double Across = I.Thick / 2.0;
    std::vector<TDevicePoint> Ends;
    for (size_t K = 0; K + 1 < Points.size(); ++K) {
        TDevicePoint A = I.ToDevice(Points[K]), B = I.ToDevice(Points[K + 1]);
        const double DX = B.X - A.X, DY = B.Y - A.Y;
        const double Length = std::max(std::fabs(DX), std::fabs(DY));
        // Both points fell on the same device pixel: there is no direction to draw in, and the
        // steps below would divide by zero.
        if (Length == 0) continue;
        const bool XMajor = std::fabs(DX) >= std::fabs(DY);
        const double OffX = XMajor ? 0.5 : Across, OffY = XMajor ? Across : 0.5;
        // Half a step along the line. At scale 1, (0,0) to (5,0) becomes (0, 0.5) to (5, 0.5),
        // covering pixels 0 to 4 and leaving out the end point. Drawn the other way it runs from X
        // = 6 to 1, covering 5 to 1.
        const double BackX = 0.5 * DX / Length, BackY = 0.5 * DY / Length;
        A = {A.X + OffX - BackX, A.Y + OffY - BackY};
        B = {B.X + OffX - BackX, B.Y + OffY - BackY};
        // Cutting at the guard box and not at the clip keeps the cut ends outside the visible
        // part; Clipped does the exact cut.
        if (!ClipSegment(A, B, Guard)) continue;
        Ends.push_back(A);
        Ends.push_back(B);
    }
    if (Ends.empty()) return;
    // All segments go into one stroke, so a polyline counts as a single shape however many points
    // it has. Ends holds them in pairs, each starting a path of its own, so no joins are drawn
    // between them.
    I.Clipped(C, TImpl::ExtentOf(Ends, I.Thick), [&] {
        for (size_t K = 0; K < Ends.size(); K += 2) {
            cairo_move_to(I.Cr, Ends[K].X, Ends[K].Y);
            cairo_line_to(I.Cr, Ends[K + 1].X, Ends[K + 1].Y);
        }
        I.Stroke(Color);
    });
}

void TVectorDevice::DrawRectangle(const TRect& Rect, const TShapeStyle& Style, const TRect& Clip) {
    TImpl& I = *FImpl;
    if (!I.Drawing() || (!Style.Outlined && !Style.Filled)) return;
    const TBox C = I.DeviceClip(Clip);
    const TBox R = I.ToDevice(Rect);
    if (TImpl::Empty(R) || TImpl::Empty(C)) return;
    const bool Inside =
        R.Left >= C.Left && R.Top >= C.Top && R.Right <= C.Right && R.Bottom <= C.Bottom;
    if (!Inside) {
        // Cut exactly, without a clip path: the fill and each side of the ring as filled bars.
        const auto Bar = [&](TBox B, TColor Color) {
            B = {std::max(B.Left, C.Left), std::max(B.Top, C.Top), std::min(B.Right, C.Right),
                 std::min(B.Bottom, C.Bottom)};
            if (TImpl::Empty(B)) return;
            cairo_rectangle(I.Cr, B.Left, B.Top, B.Right - B.Left, B.Bottom - B.Top);
            SetColor(I.Cr, Color);
            I.Fill();
        };
        // With T = 1, a rectangle from (0,0) to (10,8) gets its fill from (1,1) to (9,7), top and
        // bottom bars over the full width, and side bars from Y = 1 to 7 between them.
        const double T = Style.Outlined ? I.Thick : 0;
        if (Style.Filled) Bar({R.Left + T, R.Top + T, R.Right - T, R.Bottom - T}, Style.Fill);
        if (!Style.Outlined) return;
        // The min and max here and below keep a bar within a rectangle thinner than T. Each bar
        // that survives the cut counts as a shape.
        Bar({R.Left, R.Top, R.Right, std::min(R.Top + T, R.Bottom)}, Style.Outline);
        Bar({R.Left, std::max(R.Bottom - T, R.Top), R.Right, R.Bottom}, Style.Outline);
        Bar({R.Left, R.Top + T, std::min(R.Left + T, R.Right), R.Bottom - T}, Style.Outline);
        Bar({std::max(R.Right - T, R.Left), R.Top + T, R.Right, R.Bottom - T}, Style.Outline);
        return;
    }
    const double W = R.Right - R.Left, H = R.Bottom - R.Top;
    // A ring as wide as the rectangle covers all of it.
    if (!Style.Outlined || W <= 2 * I.Thick || H <= 2 * I.Thick) {
        cairo_rectangle(I.Cr, R.Left, R.Top, W, H);
        SetColor(I.Cr, Style.Outlined ? Style.Outline : Style.Fill);
        I.Fill();
        return;
    }
    // A stroke lies half on each side of its path, so the path moves inwards: with thickness 2, a
    // side from 0 to 10 is drawn from 1 to 9 and the stroke covers 0 to 2 and 8 to 10.
    const double Half = I.Thick / 2.0;
    cairo_rectangle(I.Cr, R.Left + Half, R.Top + Half, W - I.Thick, H - I.Thick);
    if (Style.Filled) {
        SetColor(I.Cr, Style.Fill);
        I.FillPreserve();
    }
    // Must follow the fill, which reaches to the middle of the outline and is covered there by the
    // stroke.
    I.Stroke(Style.Outline);
}

// The fill covers the pixel centres inside the polygon of the device points; with an outline
// the path runs through the outline pixels' centres instead, which the stroke covers whole.
void TVectorDevice::DrawPolygon(std::span<const TPoint> Points, const TShapeStyle& Style,
                                const TRect& Clip) {
    TImpl& I = *FImpl;
    if (!I.Drawing() || Points.size() < 2 || (!Style.Outlined && !Style.Filled)) return;
    const TBox C = I.DeviceClip(Clip);
    if (TImpl::Empty(C)) return;
    const double Offset = Style.Outlined ? I.Thick / 2.0 : 0;
    std::vector<TDevicePoint> Path;
    Path.reserve(Points.size());
    for (TPoint P : Points) {
        const TDevicePoint D = I.ToDevice(P);
        Path.push_back({D.X + Offset, D.Y + Offset});
    }
    // Where the polygon is cut, new sides run along the guard box. The margin keeps their outline
    // out of the clip.
    const TBox Guard = TImpl::Grown(C, GuardMargin);
    if (!std::all_of(Path.begin(), Path.end(), [&](TDevicePoint P) { return Guard.Contains(P); }))
        Path = ClipPolygon(std::move(Path), Guard);
    if (Path.empty()) return;
    I.Clipped(C, TImpl::ExtentOf(Path, I.Thick), [&] {
        cairo_move_to(I.Cr, Path[0].X, Path[0].Y);
        for (size_t K = 1; K < Path.size(); ++K) cairo_line_to(I.Cr, Path[K].X, Path[K].Y);
        cairo_close_path(I.Cr);
        // Two points enclose no area, so they get an outline at most. The caller's points are
        // counted here, as cutting may have changed the number in Path.
        if (Style.Filled && Points.size() >= 3) {
            SetColor(I.Cr, Style.Fill);
            if (Style.Outlined)
                I.FillPreserve();
            else
                I.Fill();
        }
        if (Style.Outlined)
            I.Stroke(Style.Outline);
        else
            cairo_new_path(I.Cr);
    });
}

// A pixel is a filled logical rectangle of 1 x 1, so at scale 2 it covers 2 x 2 device pixels. The
// sums are made in 64 bits so that the largest coordinate does not overflow.
void TVectorDevice::SetPixel(int32_t X, int32_t Y, TColor Color, const TRect& Clip) {
    if (!Clip.Contains(X, Y)) return;
    TShapeStyle Style;
    Style.Filled = true;
    Style.Fill = Color;
    DrawRectangle(Rect(X, Y, SaturateToInt32(int64_t{X} + 1), SaturateToInt32(int64_t{Y} + 1)),
                  Style, Clip);
}

void TVectorDevice::DrawText(int32_t X, int32_t Y, const std::string& Text, const TFont& Font,
                             TColor Color, const TRect& Clip) {
    TImpl& I = *FImpl;
    if (!I.Drawing() || Text.empty()) return;
    const TBox C = I.DeviceClip(Clip);
    if (TImpl::Empty(C)) return;
    TFontEngine& Engine = TFontEngine::Instance();
    // The font at its height in device pixels, as the raster device renders it.
    TFont DeviceFont;
    DeviceFont.SetName(Font.Name());
    DeviceFont.SetStyle(Font.Style());
    // A height of 0 stands for the default size and would stay 0 under any scale, so the default
    // is put in before scaling.
    const int64_t Height =
        Font.Height() == 0 ? -int64_t{TFontEngine::DefaultPixelHeight} : Font.Height();
    DeviceFont.SetHeight(SaturateToInt32(std::llround(Height * I.Scale)));
    TFontEngine::TSizedFace& Face =
        Engine.SizedFace((I.Scale == 1.0 ? Font : DeviceFont).Request());
    const TFaceSource Source = TFontEngine::Source(Face);
    const TFontMetrics& M = TFontEngine::Metrics(Face);
    const double Left = I.ToDevice(X);
    const double Top = I.ToDevice(Y);
    // Y is the top of the line, while cairo places glyphs by their baseline.
    const double Baseline = Top + M.Ascent;
    // Comes before Clipped because the extent needs the width; the glyph places stay in I.Places
    // for the drawing below.
    const int64_t Width = Engine.PlaceGlyphs(Face, Text, I.Places);
    // One line height more on every side, since glyphs may reach beyond their pen positions and
    // the line's own box.
    const TBox Extent{Left - M.LineHeight, Top - M.LineHeight,
                      Left + static_cast<double>(Width) + M.LineHeight, Top + 2.0 * M.LineHeight};
    // With no font file to name, there is no face to hand to cairo and nothing is drawn.
    if (Source.Path.empty()) return;

    I.Clipped(C, Extent, [&] {
        I.Glyphs.clear();
        for (const TGlyphPlace& Place : I.Places)
            I.Glyphs.push_back({Place.Index, Left + static_cast<double>(Place.PenX), Baseline});
        cairo_set_font_face(I.Cr, I.FaceOf(Source));
        cairo_set_font_size(I.Cr, Source.PixelHeight);
        SetColor(I.Cr, Color);
        // The whole run of glyphs counts as one shape; underline and strike-out add one each.
        if (!I.Record()) return;
        cairo_show_glyphs(I.Cr, I.Glyphs.data(), static_cast<int>(I.Glyphs.size()));
        const TFontStyles Style = Font.Style();
        // Y grows downwards, so the underline offset is added to the baseline and the strike-out
        // offset taken from it.
        const auto Bar = [&](double BarTop) {
            cairo_rectangle(I.Cr, Left, BarTop, static_cast<double>(Width), M.LineThickness);
            I.Fill();
        };
        if (Style.Contains(fsUnderline)) Bar(Baseline + M.UnderlineOffset);
        if (Style.Contains(fsStrikeOut)) Bar(Baseline - M.StrikeOutOffset);
    });
}

// Only the position is scaled: each source pixel covers one device pixel at any scale.
void TVectorDevice::DrawBitmap(int32_t X, int32_t Y, const TPixelView& Source, TCopyMode Mode,
                               const TRect& Clip) {
    TImpl& I = *FImpl;
    if (!I.Drawing() || Source.Width <= 0 || Source.Height <= 0) return;
    const TBox C = I.DeviceClip(Clip);
    const double Left = I.ToDevice(X), Top = I.ToDevice(Y);
    const TBox Extent{Left, Top, Left + Source.Width, Top + Source.Height};
    I.Clipped(C, Extent, [&] {
        // A copy of its own, so the picture keeps the pixels as they are now.
        cairo_surface_t* Image =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, Source.Width, Source.Height);
        if (cairo_surface_status(Image) != CAIRO_STATUS_SUCCESS) {
            I.Failure = cairo_status_to_string(cairo_surface_status(Image));
            cairo_surface_destroy(Image);
            return;
        }
        // Cairo asks for a flush before its pixels are touched directly and for mark_dirty
        // afterwards; without them it may work from stale contents.
        cairo_surface_flush(Image);
        unsigned char* Data = cairo_image_surface_get_data(Image);
        const int Stride = cairo_image_surface_get_stride(Image);
        // Copied row by row, because cairo's stride may be wider than the pixels of a row.
        for (int Row = 0; Row < Source.Height; ++Row)
            std::memcpy(Data + static_cast<ptrdiff_t>(Row) * Stride, Source.ScanLine(Row),
                        static_cast<size_t>(Source.Width) * sizeof(uint32_t));
        cairo_surface_mark_dirty(Image);
        cairo_save(I.Cr);
        // For black and white masks multiplying equals a bitwise AND: white leaves what is
        // beneath, black turns it black. The save and restore around it keep the operator from
        // later shapes.
        if (Mode == cmSrcAnd) cairo_set_operator(I.Cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_surface(I.Cr, Image, Left, Top);
        // Keeps hard pixel edges where a viewer enlarges the picture, instead of blending
        // neighbours.
        cairo_pattern_set_filter(cairo_get_source(I.Cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(I.Cr, Left, Top, Source.Width, Source.Height);
        I.Fill();
        cairo_restore(I.Cr);
        // Gives up only this function's reference; cairo keeps the image for as long as the
        // document needs it.
        cairo_surface_destroy(Image);
    });
}

void TVectorDevice::SaveToFile(const std::string& FileName) {
    TImpl& I = *FImpl;
    const char* What = ImageFormatName(I.Format);
    // Runs once. A later call writes the same bytes to another file, or throws the same failure
    // again.
    if (!I.Finished) {
        I.Finished = true;
        if (I.Failure.empty() && cairo_status(I.Cr) != CAIRO_STATUS_SUCCESS)
            I.Failure = cairo_status_to_string(cairo_status(I.Cr));
        // Finishing sends the rest of the document through AppendBytes, so Bytes is complete only
        // after this.
        cairo_surface_finish(I.Surface);
        if (I.Failure.empty() && cairo_surface_status(I.Surface) != CAIRO_STATUS_SUCCESS)
            I.Failure = cairo_status_to_string(cairo_surface_status(I.Surface));
    }
    // Thrown before the file is touched, so a failed picture does not replace an existing file.
    if (!I.Failure.empty())
        throw EWriteError(std::string("Cannot write the ") + What + " file \"" + FileName +
                          "\": " + I.Failure);
    WriteFileReplacing(FileName, What, [&](FILE* File, std::string& Reason) {
        // A short write counts as failure; errno is read straight away, before another call can
        // change it.
        if (std::fwrite(I.Bytes.data(), 1, I.Bytes.size(), File) == I.Bytes.size()) return true;
        Reason = std::strerror(errno);
        return false;
    });
}

}  // namespace qtz
