#include "geometry/native/EdgeTripleSearch.h"

#include <algorithm>
#include <cmath>

#include "geometry/native/AxisSearch.h"

namespace wb::obb {
namespace {

constexpr double kAngleSlack = 1e-9;     // on pseudo-angles
constexpr double kArcSlack = 1e-12;      // on the side tests of a direction against the arc
constexpr double kContactSlack = 1e-12;  // on the contact test of a solved orientation

// Pseudo-angle in [0, 2] of the line along (x, y), y >= 0: grows with the angle, and a
// quarter turn adds exactly one. (x, 0) and (-x, 0) are the same line (0 and 2).
double LineAngle(double x, double y) {
    if (x >= 0.0) return x + y > 0.0 ? y / (x + y) : 0.0;
    return 1.0 + (-x) / (y - x);
}

// Cross product of two directions (c, s) of the arc's plane.
double Turn(double c0, double s0, double c1, double s1) {
    return c0 * s1 - s0 * c1;
}

}  // namespace

void EdgeTripleSearch::Run(int begin, int end) {
    // The width bounds depend on the hull alone: they are kept from one range to the next.
    widthBound_.resize(ctx_.hull.Edges().size(), -1.0);
    for (int e = begin; e < end; ++e)
        SearchEdge(e);
}

double EdgeTripleSearch::WidthBound(int edge) {
    if (widthBound_[edge] < 0.0) {
        const EdgeArc arc = EdgeArc::Of(ctx_.hull, edge);
        widthBound_[edge] = arc.valid ? ctx_.ArcWidthBound(edge, arc) : 0.0;
    }
    return widthBound_[edge];
}

void EdgeTripleSearch::SearchEdge(int e1) {
    Sweep sweep;
    sweep.arc = EdgeArc::Of(ctx_.hull, e1);
    if (!sweep.arc.valid || ArcCannotWin(ctx_, e1, sweep.arc)) return;
    const EdgeArc& arc = sweep.arc;
    sweep.e1 = e1;
    const double cosEnd = Dot(arc.b, arc.a);
    sweep.end = {cosEnd, Dot(arc.b, arc.u), 1.0 - cosEnd};
    sweep.wa = Cross(arc.a, arc.d);
    sweep.wb = Cross(arc.b, arc.d);
    sweep.wu = Cross(arc.u, arc.d);

    const HullEdge& edge = ctx_.hull.Edges()[e1];
    firstWidth_ = WidthBound(e1);
    ctx_.walker.LuneEdges(arc.a, arc.b, ctx_.walker.Extreme(arc.d, edge.v1), lune_);
    narrow_.clear();
    wide_.clear();
    fixedAxes_.clear();
    for (int k : lune_) {
        if (k == e1) continue;
        const Vec3 d = ctx_.edgeDirection[k];
        CheckParallelFamily(sweep, d);
        if (k < e1) continue;
        // Three widths: e1's, this edge's, and at least the hull's smallest.
        const double widthBound = WidthBound(k);
        if (firstWidth_ * widthBound * ctx_.minWidth >= ctx_.best.volume) continue;
        Candidate c;
        c.widthBound = widthBound;
        const int kind = MakeCandidate(sweep, k, d, c);
        if (kind != 0) (kind == 2 ? wide_ : narrow_).push_back(c);
    }
    if (narrow_.size() >= widthTableCandidates_) DropByShadowWidths(sweep);
    MatchPairs(sweep);
    for (Vec3 axis : fixedAxes_) {
        int hi = edge.v0, lo = ctx_.antipode[edge.f0];
        SearchAboutAxis(ctx_, axis, hi, lo);
    }
}

// A candidate's own box normal n2 and the third normal n3 lie in the plane perpendicular to
// n1, at its pseudo-angles and a quarter turn on. The widths of the shadow along the arc's
// start a bound both; for n1 elsewhere in the candidate's window (at most t from a, t from its
// key) the same directions of n1's plane are at most t away from those of a's plane, so a
// width differs by at most 2 R t. A candidate that cannot win with these is dropped before the
// pairing. Worth it for many candidates (the rims of thin hulls, seen edge on).
void EdgeTripleSearch::DropByShadowWidths(const Sweep& sweep) {
    const EdgeArc& arc = sweep.arc;
    widths_.Build(ShadowOutline(ctx_, arc.a, arc.d, sweep.wa));
    auto lost = [&](const Candidate& c) {
        const double slack = 2.0 * ctx_.radius * std::acos(std::clamp(1.0 - c.keyHi, -1.0, 1.0));
        const double own = std::max(c.widthBound, widths_.AtLeast(c.lo, c.hi) - slack);
        const double across = widths_.AtLeast(c.lo + 1.0, c.hi + 1.0) - slack;
        return firstWidth_ * own * across >= ctx_.best.volume;
    };
    narrow_.erase(std::remove_if(narrow_.begin(), narrow_.end(), lost), narrow_.end());
}

// An edge parallel to some n1 of the arc is flush with every box face perpendicular to n1:
// the whole rotation about that n1 is one family, searched as a fixed axis.
void EdgeTripleSearch::CheckParallelFamily(const Sweep& sweep, Vec3 d) {
    const EdgeArc& arc = sweep.arc;
    if (std::fabs(Dot(d, arc.d)) > 1e-6) return;
    double c = Dot(d, arc.a), s = Dot(d, arc.u);
    const double len = std::sqrt(c * c + s * s);
    c /= len, s /= len;
    for (double sign : {1.0, -1.0}) {
        const double cc = sign * c, ss = sign * s;
        if (ss >= -1e-9 && Turn(cc, ss, sweep.end.c, sweep.end.s) >= -1e-9) {
            QueueAxis(cc * arc.a + ss * arc.u);
        }
    }
}

// Part of e1's arc where the candidate's Gauss arc (from f to g) crosses the circle
// perpendicular to n1, i.e. f.n1 and g.n1 differ in sign; false if nowhere. Where the signs
// differ at both ends the whole arc is taken (it may dip out in the middle; that is only a
// wider filter).
bool EdgeTripleSearch::ContactWindow(const Sweep& sweep, Vec3 f, Vec3 g, ArcPoint& lo,
                                     ArcPoint& hi) const {
    const EdgeArc& arc = sweep.arc;
    const bool f0 = Dot(f, arc.a) >= 0.0, f1 = Dot(f, arc.b) >= 0.0;
    const bool g0 = Dot(g, arc.a) >= 0.0, g1 = Dot(g, arc.b) >= 0.0;
    // Where x.n1 = x.a c + x.u s turns zero on the arc.
    auto zero = [&](Vec3 x) {
        double c = Dot(x, arc.u), s = -Dot(x, arc.a);
        if (s < 0.0) c = -c, s = -s;
        const double len = std::sqrt(c * c + s * s);
        return ArcPoint{c / len, s / len, 1.0 - c / len};
    };
    const bool atStart = f0 != g0, atEnd = f1 != g1;
    if (atStart && atEnd) {
        lo = sweep.start, hi = sweep.end;
    } else if (atStart || atEnd) {
        const ArcPoint flip = zero(f0 != f1 ? f : g);  // exactly one of them changes side
        lo = atStart ? sweep.start : flip;
        hi = atStart ? flip : sweep.end;
    } else if (f0 != f1 && g0 != g1) {
        lo = zero(f), hi = zero(g);
        if (hi.key < lo.key) std::swap(lo, hi);
    } else {
        return false;
    }
    return true;
}

int EdgeTripleSearch::MakeCandidate(const Sweep& sweep, int edge, Vec3 d, Candidate& c) const {
    const EdgeArc& arc = sweep.arc;
    const HullEdge& e = ctx_.hull.Edges()[edge];
    c.f = ctx_.hull.FaceNormals()[e.f0];
    c.g = ctx_.hull.FaceNormals()[e.f1];
    ArcPoint lo, hi;
    if (!ContactWindow(sweep, c.f, c.g, lo, hi)) return 0;
    c.edge = edge;
    c.d = d;
    c.keyLo = lo.key, c.keyHi = hi.key;
    c.alpha = Dot(arc.a, d);
    c.beta = Dot(arc.u, d);
    c.top = e.v0;
    c.bottom = ctx_.antipode[e.f0];

    // The contact line n1 x d in the frame (d1, n1 x d1) is along (X, Y): Y = d.d1 is fixed,
    // X = -d.(n1 x d1) = -(P c + Q s) moves along the arc.
    const double P = Dot(d, sweep.wa), Q = Dot(d, sweep.wu);
    const double x0 = -(P * lo.c + Q * lo.s), x1 = -(P * hi.c + Q * hi.s);
    double xLo = std::min(x0, x1), xHi = std::max(x0, x1);
    // Extremes of P c + Q s inside the window, along +-(P, Q).
    auto inside = [&](double pc, double ps) {
        return ps >= 0.0 && Turn(lo.c, lo.s, pc, ps) >= 0.0 && Turn(pc, ps, hi.c, hi.s) >= 0.0;
    };
    const bool peak = inside(P, Q), trough = inside(-P, -Q);
    if (peak || trough) {
        const double r = std::sqrt(P * P + Q * Q);
        if (peak) xLo = std::min(xLo, -r);
        if (trough) xHi = std::max(xHi, r);
    }
    double y = Dot(d, arc.d);
    if (y < 0.0) {
        y = -y;
        std::swap(xLo, xHi);
        xLo = -xLo, xHi = -xHi;
    }
    if (y == 0.0 && xLo <= 0.0 && xHi >= 0.0) return 2;
    c.lo = LineAngle(xHi, y) - kAngleSlack;
    c.hi = LineAngle(xLo, y) + kAngleSlack;
    return c.hi - c.lo > 4.0 * arc.length + 1e-6 ? 2 : 1;
}

void EdgeTripleSearch::MatchPairs(const Sweep& sweep) {
    // Two lists by width, each scanned with its own widest range, so that a few wide ranges
    // do not widen the scan for all.
    double widest = 0.0;
    for (const Candidate& c : narrow_)
        widest = std::max(widest, c.hi - c.lo);
    const double split = 0.25 * widest;
    for (int band = 0; band < 2; ++band) {
        std::vector<Order>& list = bands_[band];
        list.clear();
        bandWidth_[band] = 0.0;
        for (size_t i = 0; i < narrow_.size(); ++i) {
            const double width = narrow_[i].hi - narrow_[i].lo;
            if ((width <= split) != (band == 0)) continue;
            list.push_back({narrow_[i].lo, narrow_[i].hi, static_cast<int>(i)});
            bandWidth_[band] = std::max(bandWidth_[band], width);
        }
        std::sort(list.begin(), list.end(),
                  [](const Order& x, const Order& y) { return x.lo < y.lo; });
    }
    // Ranges lie in [0, 2] (plus slack), so a quarter turn is +1 or, wrapped, -1.
    for (int queries = 0; queries < 2; ++queries) {
        for (int data = 0; data < 2; ++data) {
            MatchShifted(sweep, bands_[queries], bands_[data], bandWidth_[data], 1.0);
            MatchShifted(sweep, bands_[queries], bands_[data], bandWidth_[data], -1.0);
        }
    }
    for (size_t i = 0; i < wide_.size(); ++i) {
        for (const Candidate& l : narrow_)
            SolvePair(sweep, wide_[i], l);
        for (size_t j = i + 1; j < wide_.size(); ++j)
            SolvePair(sweep, wide_[i], wide_[j]);
    }
}

// Pairs (k, l) whose contact lines are a quarter turn apart: l's range meets k's shifted by
// `shift`. Both lists are sorted by lower end, so the scan start only moves forward.
void EdgeTripleSearch::MatchShifted(const Sweep& sweep, const std::vector<Order>& queries,
                                    const std::vector<Order>& data, double dataWidth,
                                    double shift) {
    size_t first = 0;
    for (const Order& k : queries) {
        const double from = k.lo + shift, to = k.hi + shift;
        while (first < data.size() && data[first].lo < from - dataWidth)
            ++first;
        for (size_t i = first; i < data.size() && data[i].lo <= to; ++i) {
            if (data[i].hi >= from) SolvePair(sweep, narrow_[k.index], narrow_[data[i].index]);
        }
    }
}

// Solves (n1.dk)(n1.dl) = dk.dl for n1 = c a + s u: A c^2 + B c s + C s^2 = 0.
void EdgeTripleSearch::SolvePair(const Sweep& sweep, const Candidate& k, const Candidate& l) {
    if (std::max(k.keyLo, l.keyLo) > std::min(k.keyHi, l.keyHi) + 1e-12) return;
    if (firstWidth_ * k.widthBound * l.widthBound >= ctx_.best.volume) return;
    const double kappa = Dot(k.d, l.d);
    const double A = k.alpha * l.alpha - kappa;
    const double B = k.alpha * l.beta + k.beta * l.alpha;
    const double C = k.beta * l.beta - kappa;
    if (std::fabs(A) + std::fabs(B) + std::fabs(C) < 1e-12) {
        QueueAxis(sweep.arc.d);  // holds for every n1: the third normal is e1's direction
        return;
    }
    const double discriminant = B * B - 4.0 * A * C;
    if (discriminant < -1e-15) return;
    const double root = std::sqrt(std::max(discriminant, 0.0));
    const double q = -0.5 * (B + std::copysign(root, B));
    if (std::fabs(A) >= std::fabs(C)) {  // roots c/s of A x^2 + B x + C
        if (q != 0.0) TryDirection(sweep, q / A, 1.0, k, l);
        if (q != 0.0) TryDirection(sweep, C / q, 1.0, k, l);
        if (q == 0.0) TryDirection(sweep, 0.0, 1.0, k, l);
    } else {  // roots s/c of C x^2 + B x + A
        if (q != 0.0) TryDirection(sweep, 1.0, q / C, k, l);
        if (q != 0.0) TryDirection(sweep, 1.0, A / q, k, l);
        if (q == 0.0) TryDirection(sweep, 1.0, 0.0, k, l);
    }
}

void EdgeTripleSearch::TryDirection(const Sweep& sweep, double c, double s, const Candidate& k,
                                    const Candidate& l) {
    // (c, s) is a root direction up to sign; bring it onto the arc (checks scaled by |c|+|s|).
    const double scale = std::fabs(c) + std::fabs(s);
    if (!(scale > 0.0) || !std::isfinite(scale)) return;
    auto outside = [&](double cc, double ss) {
        return ss < -kArcSlack * scale ||
               Turn(cc, ss, sweep.end.c, sweep.end.s) < -kArcSlack * scale;
    };
    if (outside(c, s)) c = -c, s = -s;
    if (outside(c, s)) return;
    const EdgeArc& arc = sweep.arc;
    Vec3 n1 = c * arc.a + s * arc.u;
    // Both contacts must lie on their edges' arcs.
    const double slack = kContactSlack * scale * scale;
    if (Dot(k.f, n1) * Dot(k.g, n1) > slack || Dot(l.f, n1) * Dot(l.g, n1) > slack) return;
    n1 = n1 / std::sqrt(c * c + s * s);
    Frame frame;
    frame.axis[0] = n1;
    const Vec3 x = Cross(n1, k.d);
    const double xLen = Length(x);
    if (xLen < 1e-9) return;
    // Orient each axis towards the edge that touches it, so all three touch their + side.
    frame.axis[1] = x * ((Dot(x, k.f + k.g) >= 0.0 ? 1.0 : -1.0) / xLen);
    frame.axis[2] = Cross(n1, frame.axis[1]);
    if (Dot(frame.axis[2], l.f + l.g) < 0.0) frame.axis[2] = -frame.axis[2];
    const HullEdge& edge = ctx_.hull.Edges()[sweep.e1];
    const int touch[3] = {edge.v0, k.top, l.top};
    int lo[3] = {ctx_.antipode[edge.f0], k.bottom, l.bottom};
    ctx_.OfferTouching(frame, touch, lo);
}

void EdgeTripleSearch::QueueAxis(Vec3 n) {
    for (Vec3 known : fixedAxes_) {
        if (std::fabs(Dot(known, n)) > 1.0 - 1e-15) return;
    }
    fixedAxes_.push_back(n);
}

}  // namespace wb::obb
