/*
 * Turns bar sections into edge lines and draws the joint from them. BuildContour lists a bar's
 * edges with their offsets, directions and visibility, which ComputeOverlap later crosses with the
 * other bar's axis. BuildConnectionViewBase draws both bars from that state, lets neighbours trim
 * the designed bar, and thins coinciding lines with RemoveRepeatedLines. BuildSectionView adds the
 * cross-section beyond the drawn end, so it needs the final DrawLength, which the connection view
 * may still increase.
 */
#include "timbdes/checks/joints/joint_contour.h"

#include <cmath>
#include <numbers>

#include "timbdes/checks/joints/joint_support.h"

namespace timbdes {

namespace dm = designmodule;

using namespace joint_detail;

namespace {

// 0 within 2 drawing units, else the sign.
int Sign2(double x) { return std::fabs(x) <= 2 ? 0 : (x > 0 ? 1 : -1); }

// The edge lines one profile gives, offsets multiplied by s.
std::vector<TKonturPr> ProfileEdges(dm::TProfil& p, double s, const dm::TModelPoint& dir) {
  std::vector<TKonturPr> out;
  const auto add = [&](double x, double y, std::uint8_t visible) {
    TKonturPr k;
    k.EdgeX = x;
    k.EdgeOffset = s * y;
    k.EdgeDir = dir;
    k.EdgeVisible = visible;
    out.push_back(k);
  };
  if (p.Kind == 'R') {
    // A ring is seen as four lines, the two of the inner wall hidden. Height 100 and Web 5 centred
    // on the axis give offsets of ±50 visible and ±45 hidden.
    const double x0 = p.Position.X, y0 = p.Position.Y, d = p.Height, t = p.Web;
    add(x0, y0 + d / 2, 1);
    add(x0, y0 - d / 2, 1);
    add(x0, y0 + d / 2 - t, 0);
    add(x0, y0 - d / 2 + t, 0);
    return out;
  }
  const dm::TProfilOutline o = p.PlacedOutline();
  dm::TPointSet first, edges;
  p.GetDimensionPoints(first, edges);
  // Limits the marked points to those the outline really has, as the indices are used on o.Points
  // below.
  edges = dm::ExistingPoints(edges, o.Points.size());
  for (std::size_t i = 0; i < o.Points.size(); ++i) {
    if (edges.test(i)) add(o.Points[i].X, o.Points[i].Y, 1);
  }
  return out;
}

// Keeps the pen in force and adds a new one only when it changes.
class PenKeeper {
 public:
  explicit PenKeeper(dm::TRysunek& drawing) : drawing_(drawing) {}
  void Use(dm::TColor colour, std::uint8_t style) {
    // Relies on being the one source of pens for the drawing while it lives: a pen added past it
    // would leave this record out of date. The first call adds a pen whatever the colour, because
    // set_ is still false.
    if (set_ && colour == colour_ && style == style_) return;
    drawing_.Add(dm::TPioro::Create(1, colour, style, dm::kPenModeCopy));
    set_ = true;
    colour_ = colour;
    style_ = style;
  }
  void SolidBlack() { Use(0, dm::kPenSolid); }
  void DottedGrey() { Use(kJointGrey, dm::kPenDot); }
  void DottedBlack() { Use(0, dm::kPenDot); }

 private:
  dm::TRysunek& drawing_;
  bool set_ = false;
  dm::TColor colour_ = 0;
  std::uint8_t style_ = 0;
};

void Line(dm::TRysunek& drawing, const dm::TModelPoint& a, const dm::TModelPoint& b) {
  drawing.Add(dm::TLinia::Create(a, b));
}

// The meeting point of the line through p along e with the line across
// `dir` at `along` from the node.
bool ToEndLine(const dm::TModelPoint& p, const dm::TModelPoint& e, const dm::TModelPoint& dir, double along,
               dm::TModelPoint& out) {
  // Fails when the edge runs parallel to the end line, in which case callers draw nothing to the
  // end.
  return dm::IntersectLines(out, p, e, LocalToFrame(dir, along, 0), Pt(-dir.Y, dir.X));
}

}  // namespace

void BuildContour(const TJointContext& ctx, std::int32_t bar, std::int32_t node, double yMax, double yMin,
                  dm::TModelPoint& edgeMax, dm::TModelPoint& edgeMin, const dm::TModelPoint& dir,
                  std::vector<TKonturPr>& list) {
  list.clear();
  // A bar of constant depth keeps its axis direction for both edges; so does a bar without a
  // section, whose list stays empty.
  edgeMax = edgeMin = dir;
  const dm::TZadanie& task = *ctx.Task;
  const dm::TPret& b = *task.Prety.at(static_cast<std::size_t>(bar));
  const bool starts = b.NodeA == node;
  // Offsets of a bar ending at the node change sign, matching the mirrored extents that yMax and
  // yMin come from.
  const double s = starts ? 1 : -1;
  dm::TPrzekroj* section = const_cast<dm::TPrzekroj*>(SectionOf(task, starts ? b.SectionA : b.SectionB));
  if (!section) return;
  dm::TPrzekroj* far =
      b.IsTapered() ? const_cast<dm::TPrzekroj*>(SectionOf(task, starts ? b.SectionB : b.SectionA)) : nullptr;
  for (int k = 0; k < section->Profiles.Count(); ++k) {
    std::vector<TKonturPr> lines = ProfileEdges(*section->Profiles.GetItem(k), s, dir);
    if (far && k < far->Profiles.Count()) {
      const std::vector<TKonturPr> farLines = ProfileEdges(*far->Profiles.GetItem(k), s, dir);
      // Pairs edges by index, so both end sections need the same order of profiles and points. An
      // edge without a partner stays parallel to the axis.
      for (std::size_t i = 0; i < lines.size() && i < farLines.size(); ++i) {
        // Offsets in mm over a length in m.
        const double g = (farLines[i].EdgeOffset - lines[i].EdgeOffset) * 0.001;
        const double n = std::sqrt(b.L * b.L + g * g);
        // Tilts the edge by the taper: an offset growing from 100 to 140 mm over 4 m gives g =
        // 0.04, a slope of 1 in 100. Dividing by n keeps the direction a unit vector.
        if (n > 0) dm::RotateToLocal(lines[i].EdgeDir, b.L / n, -g / n);
      }
    }
    list.insert(list.end(), lines.begin(), lines.end());
  }
  // Hidden edges: material of the same bar nearer the viewer.
  for (int k = 0; k < section->Profiles.Count(); ++k) {
    dm::TProfil& p = *section->Profiles.GetItem(k);
    const dm::TProfilOutline o = p.PlacedOutline();
    dm::TPointSet first, edges;
    p.GetDimensionPoints(first, edges);
    for (std::size_t i = 0; i + 1 < o.Points.size(); ++i) {
      if (!edges.test(i)) continue;
      const double xa = o.Points[i].X, ya = s * o.Points[i].Y;
      const double xb = o.Points[i + 1].X, yb = s * o.Points[i + 1].Y;
      for (TKonturPr& line : list) {
        const double y = line.EdgeOffset;
        // Only outline sides that span the line's offset can cover it.
        if (y < std::min(ya, yb) || y > std::max(ya, yb)) continue;
        if (dm::SignEps(5, ya - yb) != 0) {
          const double x = xb + (xa - xb) / (ya - yb) * (y - yb);
          // x is the side's depth at that offset. A side at X = 40 from Y = 0 to 100 hides a line
          // at X = 0 and offset 50, and leaves one at X = 40 visible. Sides of constant Y are
          // skipped, as the slope would divide by zero.
          if (dm::SignEps(5, line.EdgeX - x) < 0) line.EdgeVisible = 0;
        }
        // The outermost lines hand their taper direction to the caller, which uses it to meet the
        // neighbours' edges.
        if (dm::SignEps(5, y - yMax) == 0) edgeMax = line.EdgeDir;
        if (dm::SignEps(5, y - yMin) == 0) edgeMin = line.EdgeDir;
      }
    }
  }
}

void RemoveRepeatedLines(dm::TRysunek& drawing) {
  struct Seen {
    int index = 0;
    dm::TModelPoint a, b;
    double rx = 0, ry = 0;
    std::uint8_t style = dm::kPenSolid;
    dm::TColor colour = 0;
    bool ellipse = false;
  };
  std::vector<Seen> kept;
  // Objects are only marked during the walk, so the indices held in `kept` stay valid until the
  // deletion at the end.
  std::vector<bool> drop(static_cast<std::size_t>(drawing.Count()), false);
  std::uint8_t style = dm::kPenSolid;
  dm::TColor colour = 0;
  const auto same = [](const dm::TModelPoint& p, const dm::TModelPoint& q) {
    return Sign2(p.X - q.X) == 0 && Sign2(p.Y - q.Y) == 0;
  };
  for (int i = 0; i < drawing.Count(); ++i) {
    dm::TRysObject& o = drawing[i];
    if (auto* pen = dynamic_cast<dm::TPioro*>(&o)) {
      // Lines carry no pen of their own, so the pen in force is followed in drawing order. Pens
      // are not removed even if the lines after them go, because later objects depend on them.
      style = pen->PenStyle;
      colour = pen->Colour;
    } else if (auto* line = dynamic_cast<dm::TLinia*>(&o)) {
      bool repeated = false;
      for (Seen& k : kept) {
        if (k.ellipse || drop[k.index]) continue;
        // A line drawn the other way round counts as the same, with 2 units of play in each
        // coordinate.
        const bool ends = (same(k.a, line->P1) && same(k.b, line->P2)) || (same(k.a, line->P2) && same(k.b, line->P1));
        if (!ends) continue;
        // An earlier solid line covers a later one of whatever style. A dotted one covers only its
        // own style, and then only the same colour or, being black, another colour.
        if (k.style == dm::kPenSolid || (k.style == style && (k.colour == colour || k.colour == 0))) {
          repeated = true;
          break;
        }
        // A solid line covers a dotted one drawn before it: the pair is kept once, solid.
        if (style == dm::kPenSolid) drop[k.index] = true;
      }
      if (repeated) {
        drop[i] = true;
        continue;
      }
      kept.push_back({i, line->P1, line->P2, 0, 0, style, colour, false});
    } else if (auto* ellipse = dynamic_cast<dm::TOkrag*>(&o)) {
      bool repeated = false;
      for (const Seen& k : kept) {
        if (!k.ellipse || drop[k.index]) continue;
        // Ellipses compare centre, radii and style, but not colour. An earlier dotted one is not
        // dropped when a solid one follows.
        if (same(k.a, ellipse->Centre) && Sign2(k.rx - ellipse->RadiusX) == 0 &&
            Sign2(k.ry - ellipse->RadiusY) == 0 && (k.style == dm::kPenSolid || k.style == style)) {
          repeated = true;
          break;
        }
      }
      if (repeated) {
        drop[i] = true;
        continue;
      }
      kept.push_back({i, ellipse->Centre, {}, ellipse->RadiusX, ellipse->RadiusY, style, colour, true});
    }
  }
  // Runs from the end so that a deletion does not shift the indices still to be visited.
  for (int i = drawing.Count() - 1; i >= 0; --i) {
    if (drop[static_cast<std::size_t>(i)]) drawing.Delete(i);
  }
}

void BuildConnectionViewBase(const TJointContext& ctx, TPolacz0& joint, TJointState& state, dm::TRysunek& drawing,
                             bool showNeighbours) {
  if (!state.ContourBuilt) CalculateBase(ctx, joint, state);
  const TJointDrawOptions& opt = ctx.Options;
  drawing.Add(dm::TCzcionka::Create("Arial CE", opt.KolorWymiar));

  struct Ray {
    dm::TModelPoint p, d;
  };
  std::vector<std::pair<int, Ray>> neighbours;  // side +1 / -1 with the neighbour's facing edge
  if (showNeighbours) {
    if (state.HasNeighbourPos) {
      neighbours.push_back({1, {LocalToFrame(state.NeighbourDirPos, 0, state.NeighbourEdgePos), state.NeighbourDirPos}});
    }
    if (state.HasNeighbourNeg) {
      neighbours.push_back({-1, {LocalToFrame(state.NeighbourDirNeg, 0, state.NeighbourEdgeNeg), state.NeighbourDirNeg}});
    }
    for (const auto& [side, ray] : neighbours) {
      dm::TModelPoint meet;
      const dm::TModelPoint edge = LocalToFrame(state.Dir, 0, side > 0 ? state.YMax : state.YMin);
      if (dm::IntersectRays(meet, edge, state.Dir, ray.p, ray.d)) {
        const double r = std::hypot(meet.X, meet.Y);
        // Lengthens the view so that the neighbour's meeting point shows, with some room beyond: a
        // meeting at 500 with a length of 400 gives 600. This changes the stored joint and comes
        // before dl is read, as the lines below depend on it.
        if (r > joint.DrawLength) joint.DrawLength = 1.2 * r;
      }
    }
  }
  const double dl = joint.DrawLength;
  const dm::TModelPoint& dir = state.Dir;
  const auto local = [&](double along, double across) { return LocalToFrame(dir, along, across); };
  PenKeeper pen(drawing);
  drawing.Add(dm::TPedzel::Create(framecalc::kernel::clWindow, dm::kBrushClear));
  pen.DottedGrey();
  Line(drawing, local(0, 0), local(1.05 * dl, 0));
  const double depth = state.YMax - state.YMin;
  Line(drawing, local(dl, state.YMax + 0.1 * depth), local(dl, state.YMin - 0.1 * depth));

  // A slanted cut moves each point along the bar in proportion to its offset: at 30° an edge at
  // 100 lies 57.7 farther than the axis.
  const double tc = std::tan(state.CutAngle * kDeg);
  const dm::TModelPoint cutMax = local(state.NearCrossing + tc * state.YMax, state.YMax);
  const dm::TModelPoint cutMin = local(state.NearCrossing + tc * state.YMin, state.YMin);
  pen.SolidBlack();
  if (joint.Kind != 5) Line(drawing, cutMax, cutMin);
  for (const auto& [side, ray] : neighbours) {
    dm::TModelPoint onCut, onEdge;
    const dm::TModelPoint edge = local(0, side > 0 ? state.YMax : state.YMin);
    // The neighbour's edge is drawn only between the cut and the designed bar's outer edge, and
    // only if it reaches both.
    if (dm::IntersectSegmentRay(onCut, cutMax, cutMin, ray.p, ray.d) &&
        dm::IntersectRays(onEdge, edge, side > 0 ? state.EdgeDirMax : state.EdgeDirMin, ray.p, ray.d)) {
      Line(drawing, onCut, onEdge);
    }
  }

  for (const TKonturPr& c : state.Contour) {
    const double y = c.EdgeOffset;
    dm::TModelPoint b = local(joint.FarCrossing + tc * y, y);
    dm::TModelPoint e;
    if (!ToEndLine(b, c.EdgeDir, dir, dl, e)) continue;
    for (const auto& [side, ray] : neighbours) {
      dm::TModelPoint m;
      // Moves the start of the line to the neighbour's edge, so the part between cut and neighbour
      // is not drawn. The second neighbour then tests the line already shortened.
      if (dm::IntersectSegmentRay(m, b, e, ray.p, ray.d)) b = m;
    }
    if (c.EdgeVisible) {
      pen.SolidBlack();
    } else {
      pen.DottedGrey();
    }
    Line(drawing, b, e);
    // Between the two crossings the bars overlap. That stretch is solid where the designed bar
    // lies in front and dotted where it is covered; crossings within 2 units leave no stretch to
    // draw.
    if (Sign2(joint.FarCrossing - state.NearCrossing) != 0) {
      if (!c.EdgeVisible) {
        pen.DottedGrey();
      } else if (state.DesignedInFront) {
        pen.SolidBlack();
      } else {
        pen.DottedBlack();
      }
      Line(drawing, b, local(state.NearCrossing + tc * y, y));
    }
  }

  // The built flag stays set after a joined bar is gone, so the index has to be tested too.
  if (state.JoinedContourBuilt && joint.JoinedBar >= 0) {
    const dm::TModelPoint& jd = state.JoinedDir;
    const auto jl = [&](double along, double across) { return LocalToFrame(jd, along, across); };
    const double jdl = state.JoinedDrawLength;
    const double jdepth = state.JoinedYMax - state.JoinedYMin;
    pen.DottedGrey();
    Line(drawing, jl(0, 0), jl(1.05 * jdl, 0));
    Line(drawing, jl(jdl, state.JoinedYMax + 0.1 * jdepth), jl(jdl, state.JoinedYMin - 0.1 * jdepth));
    const double jtc = std::tan(state.JoinedCutAngle * kDeg);
    // A joined bar that continues past the node gets an end line on the opposite side as well;
    // otherwise it closes with a cut at its near crossing.
    if (state.JoinedContinues) {
      if (joint.Kind == 5) {
        pen.SolidBlack();
        Line(drawing, jl(-jdl, state.JoinedYMax), jl(-jdl, state.JoinedYMin));
      } else {
        Line(drawing, jl(-jdl, state.JoinedYMax + 0.1 * jdepth), jl(-jdl, state.JoinedYMin - 0.1 * jdepth));
      }
    } else {
      pen.SolidBlack();
      Line(drawing, jl(state.JoinedNearCrossing + jtc * state.JoinedYMax, state.JoinedYMax),
           jl(state.JoinedNearCrossing + jtc * state.JoinedYMin, state.JoinedYMin));
    }
    const double cosCut = std::cos(state.CutAngle * kDeg);
    // Where the joined axis passes the designed bar's edge on the side turned away from it. At 60°
    // the cut is 30°, so YMin = -100 gives -100 / cos 30° = -115.5.
    const double d = state.Angle > 0 ? state.YMin / cosCut : -state.YMax / cosCut;
    for (const TKonturPr& c : state.JoinedContour) {
      const double y = c.EdgeOffset;
      const auto usePen = [&] {
        if (c.EdgeVisible) {
          pen.SolidBlack();
        } else {
          pen.DottedGrey();
        }
      };
      const dm::TModelPoint b = jl(state.JoinedFarCrossing + jtc * y, y);
      dm::TModelPoint e;
      usePen();
      if (ToEndLine(b, c.EdgeDir, jd, jdl, e)) Line(drawing, b, e);
      // Splits each joined edge in three: from the far crossing to the end, across the designed
      // bar between b and cpt, and on beyond cpt. The middle part needs its own pen, as it may be
      // covered.
      const dm::TModelPoint cpt = jl(d + jtc * y, y);
      if (state.JoinedContinues) {
        if (ToEndLine(cpt, c.EdgeDir, jd, -jdl, e)) Line(drawing, cpt, e);
      } else {
        Line(drawing, cpt, jl(state.JoinedNearCrossing + jtc * y, y));
      }
      if (joint.Kind == 5) {
        const int sa = Sign2(state.Angle);
        // Across the designed bar, this kind shows only the joined edges turned away from it: for
        // an angle of 40° those with a positive offset.
        if ((sa == 1 && y > 0) || (sa == -1 && y < 0)) Line(drawing, b, cpt);
      } else {
        if (!c.EdgeVisible) {
          // Reached for visible edges only; hidden ones stay grey whichever bar lies in front.
          pen.DottedGrey();
        } else if (state.JoinedInFront) {
          pen.SolidBlack();
        } else {
          pen.DottedBlack();
        }
        Line(drawing, b, cpt);
      }
    }
  }

  // Runs once both bars are drawn, since lines of one may fall on lines of the other.
  RemoveRepeatedLines(drawing);

  const dm::TPrzekroj* section = SectionOf(*ctx.Task, state.Section);
  const auto size = static_cast<std::int32_t>(std::nearbyint(opt.HNumWym * opt.wspSkaliEksportu));
  drawing.Add(dm::TNapis::Create(local(dl - opt.wspSkaliEksportu, 0), section ? section->NameText() : std::string(),
                                 dm::VectorAngleDeg(dir.X, dir.Y), size, false, 6, 0, 0, 3));
}

void BuildSectionView(const TJointContext& ctx, const TPolacz0& joint, const TJointState& state,
                      dm::TRysunek& drawing, double angle) {
  const dm::TPrzekroj* section = SectionOf(*ctx.Task, state.Section);
  if (!section) return;
  // Heights are divided by k, as a cut at an angle to the square section is longer: at 60° a
  // height of 100 becomes 200. The angle has to stay clear of 90°, where k reaches zero.
  const double k = std::cos(angle * kDeg);
  const double s = joint.EndA ? 1 : -1;
  const double c = std::max(section->XMax - section->XMin, section->YMax - section->YMin);
  // Sets the section past the drawn end: a 100 by 200 section with DrawLength 450 is centred 850
  // along the bar. Its X is mirrored according to the joint's end.
  const double shift = 2 * c + joint.DrawLength;
  const auto place = [&](double x, double y) {
    return Pt(-s * x + shift * state.Dir.X, y + shift * state.Dir.Y);
  };
  PenKeeper pen(drawing);
  pen.SolidBlack();
  const dm::TPret& bar = ctx.Bar();
  for (int i = 0; i < section->Profiles.Count(); ++i) {
    dm::TProfil& p = *section->Profiles.GetItem(i);
    if (p.Kind == 'R') {
      const double r = p.Height / 2, ri = p.Height / 2 - p.Web;
      const dm::TModelPoint centre = place(p.Position.X, p.Position.Y / k);
      const double a = dm::VectorAngleDeg(bar.Cos, -bar.Sin);
      // An oblique cut turns the ring's circles into ellipses, stretched by the same 1 / k as the
      // straight outlines below.
      drawing.Add(dm::TOkrag::Create(centre, Pt(r, r / k), a));
      drawing.Add(dm::TOkrag::Create(centre, Pt(ri, ri / k), a));
      continue;
    }
    const dm::TProfilOutline o = p.PlacedOutline();
    // Joins consecutive points without closing the figure, so the last side appears only if the
    // outline repeats its first point.
    for (std::size_t j = 0; j + 1 < o.Points.size(); ++j) {
      if (p.Kind == 'H' && j == 11) continue;
      Line(drawing, place(o.Points[j].X, o.Points[j].Y / k), place(o.Points[j + 1].X, o.Points[j + 1].Y / k));
    }
  }
  const double w = section->XMax - section->XMin, h = section->YMax - section->YMin;
  pen.DottedGrey();
  Line(drawing, place(section->XMin - 0.1 * w, 0), place(section->XMax + 0.1 * w, 0));
  // The axes pass 10% of the section's size beyond its edges. The extents are stretched by k here,
  // but the overhang is not.
  Line(drawing, place(0, section->YMax / k + 0.1 * h), place(0, section->YMin / k - 0.1 * h));
}

}  // namespace timbdes
