// Painting the built-in sprites: shape sprites from their fields, and the buttons, shadows and icons of the
// "Builtin" pack. Icons are designed on a 128 x 128 grid and scaled to the cell.
#include "platform/render/BuiltinArt.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <map>

#include "platform/resources/Sprite.hpp"

namespace platform {
namespace {

using glm::vec2;
using glm::vec4;

// Scales red, green and blue and leaves alpha alone. Below 1 it darkens; above 1 a channel stops
// at 1.0, so a strong factor shifts the hue as well as the brightness.
vec4 Shade(vec4 colour, float factor) {
    return {glm::clamp(glm::vec3(colour) * factor, 0.0f, 1.0f), colour.a};
}

// Moves each colour channel the fraction amount of the way to white, alpha untouched: 0 gives the
// colour back and 1 gives white. The result is not clamped, so amount must stay within 0..1.
vec4 Lighten(vec4 colour, float amount) {
    return {glm::mix(glm::vec3(colour), glm::vec3(1.0f), amount), colour.a};
}

// A cell with the 128-unit design grid mapped onto its centred square.
class IconCanvas {
public:
    // The shorter side decides the scale and the offset centres the square. A 256 x 128 cell gives
    // scale 1 and offset (64, 0), so design x 0..128 lands on pixels 64..192. The canvas keeps a
    // reference, so the bitmap must outlive it.
    IconCanvas(Bitmap& bitmap) : m_bitmap(bitmap) {
        float side = static_cast<float>(std::min(bitmap.Width(), bitmap.Height()));
        m_scale = side / 128.0f;
        m_offset = (vec2(bitmap.Width(), bitmap.Height()) - vec2(side)) * 0.5f;
    }

    // Design units of a pixel position.
    [[nodiscard]] vec2 Design(vec2 pixel) const { return (pixel - m_offset) / m_scale; }

    // sdf and colour both receive design units. The distance is multiplied back into pixels
    // because PaintShape's edge ramp is one pixel wide: without that, a 256-pixel cell (scale 2)
    // would get a two-pixel blur and a 64-pixel cell a hard, jagged edge. soft is in design units
    // too. Every pixel of the cell is tested on each call, so the cost grows with the number of
    // shapes.
    template <typename Sdf>
    void Fill(Sdf sdf, const std::function<vec4(vec2)>& colour, float soft = 0.0f) {
        PaintShape(
            m_bitmap, 0, 0, m_bitmap.Width(), m_bitmap.Height(),
            [&](vec2 p) { return sdf(Design(p)) * m_scale; }, [&](vec2 p) { return colour(Design(p)); },
            soft * m_scale);
    }
    template <typename Sdf>
    void Fill(Sdf sdf, vec4 colour, float soft = 0.0f) {
        Fill(
            sdf, [colour](vec2) { return colour; }, soft);
    }
    void Circle(vec2 c, float r, vec4 colour) {
        Fill([=](vec2 p) { return SdCircle(p - c, r); }, colour);
    }
    // half is measured from the centre, so centre (64, 84) with half (46, 28) covers x 18..110 and
    // y 56..112.
    void RoundRect(vec2 c, vec2 half, float r, vec4 colour) {
        Fill([=](vec2 p) { return SdRoundBox(p - c, half, r); }, colour);
    }
    void VerticalRoundRect(vec2 c, vec2 half, float r, vec4 top, vec4 bottom) {
        Fill([=](vec2 p) { return SdRoundBox(p - c, half, r); },
             [=](vec2 p) {
                 // The blend is 0 at the top edge of the box and 1 at the bottom: with c.y 84 and
                 // half.y 28, y 56 gives 0, 84 gives 0.5 and 112 gives 1. The clamp holds the end
                 // colours for edge pixels whose centres fall just outside the box. half.y must
                 // not be zero.
                 return glm::mix(top, bottom, glm::clamp((p.y - c.y + half.y) / (2 * half.y), 0.0f, 1.0f));
             });
    }
    // width is the full thickness, while SdSegment takes half of it.
    void Line(vec2 a, vec2 b, float width, vec4 colour) {
        Fill([=](vec2 p) { return SdSegment(p, a, b, width * 0.5f); }, colour);
    }
    // The points must form a convex outline, in either winding, because SdConvex measures them.
    // Concave figures such as the coin's star are put together from several calls.
    void Polygon(std::initializer_list<vec2> points, vec4 colour) {
        std::vector<vec2> copy(points);
        Fill([copy](vec2 p) { return SdConvex(p, copy.data(), static_cast<int>(copy.size())); }, colour);
    }
    // An arc of a ring from angle `from` to `to` (radians, y down, so positive turns clockwise on screen),
    // round-capped.
    void Arc(vec2 c, float r, float width, float from, float to, vec4 colour) {
        Fill(
            [=](vec2 p) {
                vec2 d = p - c;
                float angle = std::atan2(d.y, d.x);
                float span = to - from;
                // atan2 answers within -pi..pi and fmod keeps the sign of its input, so 4 pi is
                // added first to keep the value positive for any from up to 3 pi. For an arc from
                // pi to 2 pi, the point straight up (-pi/2) gives 2.5 pi, which wraps to 0.5 pi:
                // inside the span. The point straight down gives 1.5 pi and falls outside it.
                float rel = std::fmod(angle - from + 4.0f * glm::pi<float>(), glm::two_pi<float>());
                if (rel <= span) {
                    // Within the sweep, the distance is taken to the circle of radius r that runs
                    // along the middle of the band.
                    return std::abs(glm::length(d) - r) - width * 0.5f;
                }
                // Outside the sweep the nearer end point counts, which adds a half disc to each
                // end as the cap.
                vec2 e0 = c + r * vec2(std::cos(from), std::sin(from));
                vec2 e1 = c + r * vec2(std::cos(to), std::sin(to));
                return std::min(glm::length(p - e0), glm::length(p - e1)) - width * 0.5f;
            },
            colour);
    }

private:
    Bitmap& m_bitmap;
    float m_scale = 1.0f;
    vec2 m_offset{0.0f};
};

const vec4 kWhite{1.0f};
// Computed by HexColour during the start-up of the program's globals, so another file's global
// initialiser must not count on painting with it.
const vec4 kInk = HexColour("#3B2F2F");

// Later shapes cover earlier ones here and in the other painters, so the order of calls is the
// stacking order. The first disc sits 6 units lower than the rim, and only that crescent of it
// stays visible.
void PaintCoin(IconCanvas& c) {
    vec4 gold = HexColour("#FFC83D");
    vec4 rim = HexColour("#E09A1E");
    c.Circle({64, 68}, 52, Shade(rim, 0.85f));  // the coin's edge, seen a little from below
    c.Circle({64, 62}, 52, rim);
    c.Circle({64, 62}, 43, gold);
    // With y down, 1.5 pi is the top of the circle, so this highlight runs from the left over the
    // upper left to just past the top.
    c.Arc({64, 62}, 35, 4, glm::pi<float>() * 1.1f, glm::pi<float>() * 1.6f, Lighten(gold, 0.6f));
    // A star stamped in the middle: five triangles around a pentagon.
    std::array<vec2, 5> outer{}, inner{};
    for (int i = 0; i < 5; ++i) {
        // Starting at minus a quarter turn puts the first tip straight up. Tips follow every 72
        // degrees at radius 24, and the notches lie 36 degrees after them at radius 10.
        float a = -glm::half_pi<float>() + static_cast<float>(i) * glm::two_pi<float>() / 5.0f;
        outer[static_cast<size_t>(i)] = vec2(64, 64) + 24.0f * vec2(std::cos(a), std::sin(a));
        float b = a + glm::pi<float>() / 5.0f;
        inner[static_cast<size_t>(i)] = vec2(64, 64) + 10.0f * vec2(std::cos(b), std::sin(b));
    }
    vec4 stamp = Shade(rim, 0.95f);
    c.Polygon({inner[0], inner[1], inner[2], inner[3], inner[4]}, stamp);
    for (size_t i = 0; i < 5; ++i) {
        // Tip i stands between notches i - 1 and i. Adding 4 modulo 5 is the wrapped i - 1: for i
        // = 0 the triangle is inner[4], outer[0], inner[0].
        c.Polygon({inner[(i + 4) % 5], outer[i], inner[i]}, stamp);
    }
}

void PaintDiamond(IconCanvas& c) {
    vec4 blue = HexColour("#4FC3F7");
    vec4 deep = HexColour("#2A9BD6");
    vec4 light = Lighten(blue, 0.45f);
    c.Polygon({{20, 46}, {40, 22}, {88, 22}, {108, 46}}, light);
    // The lower half is laid down whole in blue, then its middle and left facets are painted over
    // it. The strip from x 84 to 108 is never repainted and remains the plain blue facet.
    c.Polygon({{20, 46}, {108, 46}, {64, 112}}, blue);
    c.Polygon({{44, 46}, {84, 46}, {64, 112}}, Lighten(blue, 0.2f));
    c.Polygon({{20, 46}, {44, 46}, {64, 112}}, deep);
    c.Polygon({{40, 22}, {64, 22}, {52, 46}}, kWhite);
    // Drawn last, since it covers the joint between the upper and lower halves at y 46.
    c.Line({20, 46}, {108, 46}, 2.5f, Lighten(blue, 0.7f));
}

void PaintClock(IconCanvas& c) {
    vec4 red = HexColour("#E8504A");
    c.Circle({34, 24}, 14, red);
    c.Circle({94, 24}, 14, red);
    c.Line({40, 110}, {32, 118}, 8, kInk);
    c.Line({88, 110}, {96, 118}, 8, kInk);
    // The body comes after the bells and feet so that it hides their inner ends.
    c.Circle({64, 68}, 50, red);
    c.Circle({64, 68}, 40, kWhite);
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * glm::two_pi<float>() / 12.0f;
        vec2 dir(std::cos(a), std::sin(a));
        // Ticks 0, 3, 6 and 9 are the quarter hours and reach inwards from radius 34 to 26; the
        // others stop at 30.
        float len = i % 3 == 0 ? 8.0f : 4.0f;
        c.Line(vec2(64, 68) + dir * 34.0f, vec2(64, 68) + dir * (34.0f - len), 3.5f, HexColour("#B8A8A0"));
    }
    c.Line({64, 68}, {64, 40}, 6, kInk);
    c.Line({64, 68}, {84, 78}, 6, kInk);
    c.Circle({64, 68}, 6, red);
}

void PaintChest(IconCanvas& c) {
    vec4 wood = HexColour("#C98B5A");
    vec4 edge = HexColour("#9C6440");
    vec4 top = HexColour("#E0A877");
    vec4 gold = HexColour("#FFC83D");
    // This darker box reaches down to y 112 and the front painted next ends at y 104, which leaves
    // an 8-unit band as the base.
    c.RoundRect({64, 84}, {46, 28}, 10, edge);
    c.VerticalRoundRect({64, 80}, {46, 24}, 10, wood, Shade(wood, 0.9f));
    c.VerticalRoundRect({64, 46}, {48, 20}, 16, top, wood);
    // The lid ends at y 66 and overlaps the front, which starts at y 56; this bar from y 60 to 68
    // covers the lid's lower edge.
    c.RoundRect({64, 64}, {48, 4}, 2, edge);
    c.RoundRect({36, 70}, {5, 38}, 3, gold);
    c.RoundRect({92, 70}, {5, 38}, 3, gold);
    c.RoundRect({64, 66}, {11, 13}, 4, gold);
    c.Circle({64, 63}, 3.5f, edge);
    c.Line({64, 64}, {64, 72}, 3, edge);
}

void PaintHint(IconCanvas& c) {
    vec4 glass = HexColour("#FFD54F");
    vec4 metal = HexColour("#8D99AE");
    // The product changes alpha only, to 0.45, because its first three factors are 1. The glow
    // must be painted first, as the bulb of radius 34 leaves just its outer 10 units showing.
    c.Circle({64, 52}, 44, Lighten(glass, 0.6f) * vec4(1, 1, 1, 0.45f));
    c.Polygon({{46, 70}, {82, 70}, {76, 92}, {52, 92}}, glass);
    c.Circle({64, 50}, 34, glass);
    c.Arc({64, 50}, 24, 6, glm::pi<float>() * 1.05f, glm::pi<float>() * 1.45f, kWhite);
    c.RoundRect({64, 96}, {14, 6}, 3, metal);
    c.RoundRect({64, 108}, {12, 5}, 3, Shade(metal, 0.85f));
    c.Line({58, 70}, {64, 80}, 3, HexColour("#E0A526"));
    c.Line({70, 70}, {64, 80}, 3, HexColour("#E0A526"));
}

void PaintFreeze(IconCanvas& c) {
    vec4 ice = HexColour("#4FC3F7");
    vec4 deep = HexColour("#2A9BD6");
    vec2 centre(64, 64);
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * glm::pi<float>() / 3.0f - glm::half_pi<float>();
        vec2 dir(std::cos(a), std::sin(a));
        // The direction turned by a quarter. For the first arm dir is (0, -1) and side is (1, 0),
        // so the fork at (64, 34) branches to (75, 23) and (53, 23), 45 degrees to each side of
        // the arm.
        vec2 side(-dir.y, dir.x);
        c.Line(centre, centre + dir * 50.0f, 10, ice);
        vec2 fork = centre + dir * 30.0f;
        c.Line(fork, fork + (dir + side) * 11.0f, 8, ice);
        c.Line(fork, fork + (dir - side) * 11.0f, 8, ice);
    }
    c.Circle(centre, 12, deep);
    c.Circle(centre, 6, kWhite);
}

// The lower arrow is the upper one turned by half about (64, 64): each point (x, y) becomes (128 -
// x, 128 - y), as (116, 42) becomes (12, 86). Change both together to keep the symmetry. Each
// shaft ends 6 units inside its head, so no gap shows between them.
void PaintReorder(IconCanvas& c) {
    vec4 green = HexColour("#7CC46F");
    vec4 deep = HexColour("#4E9E45");
    c.Line({22, 42}, {90, 42}, 16, green);
    c.Polygon({{84, 18}, {116, 42}, {84, 66}}, green);
    c.Line({106, 86}, {38, 86}, 16, deep);
    c.Polygon({{44, 62}, {12, 86}, {44, 110}}, deep);
}

void PaintLock(IconCanvas& c) {
    vec4 body = HexColour("#5B6B8C");
    // From pi to 2 pi is the upper half of the ring. It ends at (40, 52) and (88, 52), where the
    // two lines below carry on to y 62, under the body whose top edge is at y 56.
    c.Arc({64, 52}, 24, 11, glm::pi<float>(), glm::two_pi<float>(), Shade(body, 0.8f));
    c.Line({40, 52}, {40, 62}, 11, Shade(body, 0.8f));
    c.Line({88, 52}, {88, 62}, 11, Shade(body, 0.8f));
    c.VerticalRoundRect({64, 84}, {38, 28}, 12, Lighten(body, 0.15f), body);
    c.Circle({64, 80}, 8, HexColour("#E8EEF6"));
    c.Line({64, 82}, {64, 96}, 7, HexColour("#E8EEF6"));
}

// The shared backing of the restart, close and settings icons. The darker disc lies 6 units lower
// and shows as a lip; together they cover y 6 to 124, which just fits the 128-unit grid.
void PaintDisc(IconCanvas& c, vec4 face) {
    c.Circle({64, 68}, 56, Shade(face, 0.75f));
    c.Circle({64, 62}, 56, face);
}

void PaintRestart(IconCanvas& c) {
    PaintDisc(c, HexColour("#5AA9F0"));
    // A negative start is fine for Arc, which wraps it. The sweep is 1.65 pi, so a gap of 0.35 pi
    // is left at the upper left.
    float from = glm::pi<float>() * -0.3f;
    float to = glm::pi<float>() * 1.35f;
    c.Arc({64, 62}, 28, 11, from, to, kWhite);
    // The arrowhead is placed relative to the arc's start, about (80.5, 39.4), so it follows when
    // from changes. Its three offsets are fixed, however, and do not turn with the angle.
    vec2 end = vec2(64, 62) + 28.0f * vec2(std::cos(from), std::sin(from));
    c.Polygon({end + vec2(-16, -4), end + vec2(14, -10), end + vec2(4, 18)}, kWhite);
}

void PaintClose(IconCanvas& c) {
    PaintDisc(c, HexColour("#E8504A"));
    c.Line({44, 42}, {84, 82}, 14, kWhite);
    c.Line({84, 42}, {44, 82}, 14, kWhite);
}

void PaintSettings(IconCanvas& c) {
    const vec4 face = HexColour("#8D99AE");
    PaintDisc(c, face);
    const vec2 centre(64, 62);
    for (int tooth = 0; tooth < 8; ++tooth) {
        float angle = glm::two_pi<float>() * static_cast<float>(tooth) / 8.0f;
        vec2 dir(std::cos(angle), std::sin(angle));
        c.Line(centre + 20.0f * dir, centre + 34.0f * dir, 13, kWhite);
    }
    // Covers the inner ends of the teeth, which start at radius 20, and leaves them standing out
    // from radius 27 to 34. The hole after it is painted in the face colour, not cut out, so it
    // must match the disc.
    c.Circle(centre, 27, kWhite);
    c.Circle(centre, 11, face);
}

// The keyboard's cursor over a plate: a bright ring with a dark edge, seen on any board colour.
void PaintRing(IconCanvas& c) {
    // The absolute value turns a circle into a band around radius 52. Ink covers radii 43 to 61
    // and the bright band 46.5 to 57.5, which leaves 3.5 units of dark edge on both sides.
    c.Fill([](vec2 p) { return std::abs(glm::length(p - vec2(64, 64)) - 52.0f) - 9.0f; }, kInk);
    c.Fill([](vec2 p) { return std::abs(glm::length(p - vec2(64, 64)) - 52.0f) - 5.5f; },
           HexColour("#FFE066"));
}

// The fruit marks "mark0" to "mark35": a white symbol with a dark rim, one per fruit kind, told apart by
// shape alone. Nine outlines (circle, triangle, square, diamond, star, hexagon, plus, downward triangle,
// two bars), each in four styles: filled, hollow, filled with a dark eye, hollow with a white dot; the
// kinds that look most alike (the two apples, orange and peach, pear, onion and garlic) get other shapes.
constexpr int kMarkShapes = 9;
// The two counts multiply to the 36 names that MarkIndex accepts. SdMarkShape answers shape 8 from
// its default branch, so a tenth shape needs a case of its own there.
constexpr int kMarkStyles = 4;

// radius reaches to the corners, not to the sides, and turn is the angle of the first corner. The
// array holds 8 points, so corners must not exceed 8.
float SdRegular(vec2 p, int corners, float radius, float turn) {
    std::array<vec2, 8> points{};
    for (int i = 0; i < corners; ++i) {
        const float a = turn + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(corners);
        points[static_cast<size_t>(i)] = radius * vec2(std::cos(a), std::sin(a));
    }
    return SdConvex(p, points.data(), corners);
}

// A star is concave, which SdConvex cannot measure, so the inner pentagon and five tips are
// measured apart and the smallest distance is kept: the union of the parts.
float SdStar(vec2 p) {
    std::array<vec2, 5> outer{}, inner{};
    for (int i = 0; i < 5; ++i) {
        const float a = -glm::half_pi<float>() + static_cast<float>(i) * glm::two_pi<float>() / 5.0f;
        outer[static_cast<size_t>(i)] = 40.0f * vec2(std::cos(a), std::sin(a));
        const float b = a + glm::pi<float>() / 5.0f;
        inner[static_cast<size_t>(i)] = 17.0f * vec2(std::cos(b), std::sin(b));
    }
    float d = SdConvex(p, inner.data(), 5);
    for (size_t i = 0; i < 5; ++i) {
        const std::array<vec2, 3> tip = {inner[(i + 4) % 5], outer[i], inner[i]};
        d = std::min(d, SdConvex(p, tip.data(), 3));
    }
    return d;
}

// The shape's signed distance in design units, centred on the origin, about 80 units across.
float SdMarkShape(int shape, vec2 p) {
    switch (shape) {
        case 0:
            return SdCircle(p, 34.0f);
        case 1:
            // An upright triangle reaches 42 above its centre but 21 below. Moving it down by 6
            // gives y -36 to 27, which looks better centred; case 7 mirrors this with -27 to 36.
            return SdRegular(p - vec2(0, 6), 3, 42.0f, -glm::half_pi<float>());
        case 2:
            return SdRoundBox(p, vec2(31.0f), 3.0f);
        case 3:
            return SdRegular(p, 4, 40.0f, -glm::half_pi<float>());
        case 4:
            return SdStar(p);
        case 5:
            return SdRegular(p, 6, 37.0f, 0.0f);
        case 6:
            // The smaller of two distances joins the bars into one plus, so a rim follows the
            // joined outline and does not cross the middle.
            return std::min(SdRoundBox(p, vec2(36.0f, 12.0f), 2.0f), SdRoundBox(p, vec2(12.0f, 36.0f), 2.0f));
        case 7:
            return SdRegular(p + vec2(0, 6), 3, 42.0f, glm::half_pi<float>());
        // Stands for shape 8, two bars at y -26..-6 and 6..26. The 12-unit gap is as wide as two
        // of PaintMark's 6-unit rims, which meet in the middle.
        default:
            return std::min(SdRoundBox(p - vec2(0, 16), vec2(34.0f, 10.0f), 2.0f),
                            SdRoundBox(p + vec2(0, 16), vec2(34.0f, 10.0f), 2.0f));
    }
}

void PaintMark(IconCanvas& c, int index) {
    // Each round of styles turns the shapes on by two, so marks nine apart differ in shape as well.
    const int style = (index / kMarkShapes) % kMarkStyles;
    // Indices 0, 9, 18 and 27 give shapes 0, 2, 4 and 6 in styles 0 to 3. Within one round of nine
    // each shape still appears once, so all 36 pairs of shape and style differ.
    const int shape = (index + style * 2) % kMarkShapes;
    const vec2 centre(64, 64);
    auto d = [shape, centre](vec2 p) { return SdMarkShape(shape, p - centre); };
    const bool hollow = style == 1 || style == 3;
    if (hollow) {
        // Adding 5 centres the stroke 5 units inside the outline. White covers distances -11 to 1
        // and ink -16 to 6, a 5-unit dark rim on both sides. The outer limit of 6 equals that of
        // the filled styles, so both kinds look equally large.
        c.Fill([d](vec2 p) { return std::abs(d(p) + 5.0f) - 11.0f; }, kInk);
        c.Fill([d](vec2 p) { return std::abs(d(p) + 5.0f) - 6.0f; }, kWhite);
    } else {
        c.Fill([d](vec2 p) { return d(p) - 6.0f; }, kInk);
        c.Fill(d, kWhite);
    }
    if (style == 2) {
        c.Circle(centre, 11.0f, kInk);
    } else if (style == 3) {
        c.Circle(centre, 14.0f, kInk);
        c.Circle(centre, 9.0f, kWhite);
    }
}

// "mark<n>": the index, or -1 for any other name.
int MarkIndex(std::string_view name) {
    // At least one character must follow "mark". "mark7" gives 7, while "mark", "mark1a" and
    // "mark36" give -1.
    if (name.size() < 5 || name.substr(0, 4) != "mark") {
        return -1;
    }
    int index = 0;
    for (char ch : name.substr(4)) {
        if (ch < '0' || ch > '9') {
            return -1;
        }
        index = index * 10 + (ch - '0');
    }
    return index < kMarkShapes * kMarkStyles ? index : -1;
}

using Painter = void (*)(IconCanvas&);

// Built on the first call and kept from then on. The keys are views of string literals, which live
// as long as the program. HasBuiltinArt and PaintShapeSprite both look here, so a new icon needs
// only its painter and an entry, provided that its name is not caught by an earlier branch of
// PaintShapeSprite.
const std::map<std::string_view, Painter>& Icons() {
    static const std::map<std::string_view, Painter> icons = {
        {"coin", PaintCoin},       {"diamond", PaintDiamond},   {"clock", PaintClock},
        {"chest", PaintChest},     {"hint", PaintHint},         {"freeze", PaintFreeze},
        {"reorder", PaintReorder}, {"lock", PaintLock},         {"restart", PaintRestart},
        {"close", PaintClose},     {"settings", PaintSettings}, {"ring", PaintRing},
    };
    return icons;
}

// Compares the end of the folder part: "Art/Builtin/coin" has the folder "Art/Builtin" and passes,
// and so would a folder called "MyBuiltin". A path without a slash has no folder and fails.
bool IsBuiltinPack(const Sprite& sprite) {
    std::string_view path = sprite.path;
    size_t slash = path.rfind('/');
    std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    return folder.size() >= 7 && folder.substr(folder.size() - 7) == "Builtin";
}

// The whole cell with a gradient from colour (top) to gradient (bottom), shaped by sdf.
template <typename Sdf>
void PaintGradientShape(Bitmap& bitmap, const Sprite& sprite, Sdf sdf, float soft = 0.0f) {
    float height = static_cast<float>(bitmap.Height());
    PaintShape(
        bitmap, 0, 0, bitmap.Width(), bitmap.Height(), sdf,
        [&](vec2 p) { return glm::mix(sprite.color, sprite.gradient, p.y / height); }, soft);
}

// Paints the lip over the whole cell, then a shorter face on top of it. A 200 x 60 cell has an
// edge of 6, so the face covers y 0 to 54 and the lip shows below it, down to 60.
void PaintButton(Bitmap& bitmap, const Sprite& sprite, float scale) {
    vec2 size(bitmap.Width(), bitmap.Height());
    float radius = sprite.radius * scale;
    float edge = std::max(2.0f, size.y * 0.1f);
    vec4 face = sprite.color;
    // A gradient equal to the colour is read as none given, and the lip is then derived from the
    // face.
    vec4 lip = sprite.gradient == sprite.color ? Shade(face, 0.72f) : sprite.gradient;
    PaintShape(
        bitmap, 0, 0, bitmap.Width(), bitmap.Height(),
        [&](vec2 p) { return SdRoundBox(p - size * 0.5f, size * 0.5f, radius); }, [&](vec2) { return lip; });
    vec2 faceHalf(size.x * 0.5f, (size.y - edge) * 0.5f);
    vec2 faceCentre(size.x * 0.5f, faceHalf.y);
    PaintShape(
        bitmap, 0, 0, bitmap.Width(), bitmap.Height(),
        [&](vec2 p) { return SdRoundBox(p - faceCentre, faceHalf, radius); },
        [&](vec2 p) {
            // The lightened top fades into the plain face colour at 60% of the height, y 36 of 60;
            // the clamp keeps it plain from there down.
            return glm::mix(Lighten(face, 0.12f), face, glm::clamp(p.y / (size.y * 0.6f), 0.0f, 1.0f));
        });
}

// A soft blob: alpha falls from the middle to nothing at the edge (blob shadows, glows).
void PaintSoftBlob(Bitmap& bitmap, vec4 colour) {
    // Each axis is divided by its own half size, so the blob becomes an ellipse in an oblong cell.
    // The distance is 1 at the middle of each side and about 1.41 in the corners, where the clamp
    // leaves nothing to draw.
    vec2 half(static_cast<float>(bitmap.Width()) * 0.5f, static_cast<float>(bitmap.Height()) * 0.5f);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            vec2 p = (vec2(x, y) + 0.5f - half) / half;
            float d = glm::length(p);
            float a = glm::clamp(1.0f - d, 0.0f, 1.0f);
            // Smoothstep flattens the falloff at both ends: 0.5 stays 0.5, while 0.25 drops to
            // about 0.16, so no visible line marks the edge.
            a = a * a * (3.0f - 2.0f * a);
            bitmap.BlendPixel(x, y, colour, a);
        }
    }
}

void PaintSoftPanel(Bitmap& bitmap, const Sprite& sprite, float scale) {
    vec2 size(bitmap.Width(), bitmap.Height());
    float blur = std::max(4.0f, std::min(size.x, size.y) * 0.25f);
    float radius = sprite.radius * scale;
    PaintShape(
        bitmap, 0, 0, bitmap.Width(), bitmap.Height(),
        [&](vec2 p) {
            // PaintShape centres its ramp on distance 0; adding half the blur moves the whole ramp
            // inside the inset box. In a 100 x 100 cell the blur is 25: alpha is zero 12.5 pixels
            // from the cell's side and full at 37.5, so the shadow is never cut off by the cell.
            return SdRoundBox(p - size * 0.5f, size * 0.5f - vec2(blur * 0.5f), radius) + blur * 0.5f;
        },
        [&](vec2) { return sprite.color; }, blur);
}

}  // namespace

// Takes "#RRGGBB" or "#RRGGBBAA" in either letter case and returns a straight colour. Anything
// else gives opaque white, not an error, so a mistyped colour shows up as white.
glm::vec4 HexColour(std::string_view hex) {
    auto digit = [](char ch) {
        if (ch >= '0' && ch <= '9')
            return ch - '0';
        if (ch >= 'a' && ch <= 'f')
            return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F')
            return ch - 'A' + 10;
        return -1;
    };
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return vec4(1.0f);
    }
    vec4 colour(1.0f);
    // Six digits make 3 channels and leave alpha at the 1.0 set above; eight make 4. "#FFC83D"
    // reads as 255, 200 and 61, or about 1.0, 0.784 and 0.239.
    size_t channels = (hex.size() - 1) / 2;
    for (size_t i = 0; i < channels; ++i) {
        int hi = digit(hex[1 + i * 2]);
        int lo = digit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return vec4(1.0f);
        }
        colour[static_cast<glm::length_t>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return colour;
}

// Judges the name alone; PaintShapeSprite checks the folder as well. Any name beginning with
// "button" counts, so variants need no entry. Each name accepted here must have a branch there,
// since the last one looks it up with at(), which throws for an unknown key.
bool HasBuiltinArt(std::string_view name) {
    return name.substr(0, 6) == "button" || name == "shadow" || name == "panelShadow" ||
           Icons().count(name) != 0 || MarkIndex(name) >= 0;
}

// A built-in name in the built-in folder wins over the sprite's shape field; the rest are painted
// by shape. scale turns the sprite's corner radius into pixels of this bitmap.
Bitmap PaintShapeSprite(const Sprite& sprite, int w, int h, float scale) {
    Bitmap bitmap(w, h);
    vec2 size(w, h);
    if (IsBuiltinPack(sprite) && HasBuiltinArt(sprite.name)) {
        std::string_view name = sprite.name;
        if (name.substr(0, 6) == "button") {
            PaintButton(bitmap, sprite, scale);
        } else if (name == "shadow") {
            PaintSoftBlob(bitmap, sprite.color);
        } else if (name == "panelShadow") {
            PaintSoftPanel(bitmap, sprite, scale);
        } else if (const int mark = MarkIndex(name); mark >= 0) {
            IconCanvas canvas(bitmap);
            PaintMark(canvas, mark);
        } else {
            IconCanvas canvas(bitmap);
            Icons().at(name)(canvas);
        }
        return bitmap;
    }
    switch (sprite.shape) {
        case SpriteShape::Rect:
        case SpriteShape::Glyph:
            // The box is one pixel larger than the cell on each side, so even the outermost pixel
            // centres lie 1.5 pixels inside it and get full coverage, with no fading at the
            // border.
            PaintGradientShape(bitmap, sprite,
                               [&](vec2 p) { return SdRoundBox(p - size * 0.5f, size * 0.5f + 1.0f, 0.0f); });
            break;
        case SpriteShape::RoundedRect:
            PaintGradientShape(bitmap, sprite, [&](vec2 p) {
                return SdRoundBox(p - size * 0.5f, size * 0.5f, sprite.radius * scale);
            });
            break;
        case SpriteShape::Circle:
            PaintGradientShape(bitmap, sprite, [&](vec2 p) {
                // The shorter side sets the radius: a 100 x 40 cell gets a circle of radius 20 in
                // its middle, while the gradient still spans the full cell height.
                return SdCircle(p - size * 0.5f, std::min(size.x, size.y) * 0.5f);
            });
            break;
    }
    // A shape value without a case above leaves the bitmap as it was made, fully transparent.
    return bitmap;
}

Bitmap PaintGlyphFallback(std::string_view text, int w, int h) {
    static const char* const kColours[] = {"#E8615A", "#F2C14E", "#7CC46F", "#4FA3E0", "#B57BE0", "#F29A4E"};
    // The same text gets the same colour throughout a run, but std::hash promises nothing between
    // runs or library builds, so the choice must not be stored or compared with saved images.
    // Empty text hashes as well and gets a colour like any other.
    size_t hash = std::hash<std::string_view>()(text);
    vec4 colour = HexColour(kColours[hash % (sizeof(kColours) / sizeof(kColours[0]))]);
    Bitmap bitmap(w, h);
    vec2 size(w, h);
    float inset = std::min(size.x, size.y) * 0.08f;
    PaintShape(
        bitmap, 0, 0, w, h,
        [&](vec2 p) {
            // The inset leaves a clear margin of 8% of the shorter side: a 100 x 100 cell gets an
            // 84-pixel tile with corners of radius 30.
            return SdRoundBox(p - size * 0.5f, size * 0.5f - inset, std::min(size.x, size.y) * 0.3f);
        },
        [&](vec2 p) { return glm::mix(Lighten(colour, 0.25f), colour, p.y / size.y); });
    return bitmap;
}

}  // namespace platform
