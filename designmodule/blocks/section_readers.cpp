/*
 * Decodes a block of section records into a task's section list, creates profiles by kind letter,
 * blends two sections into the one at a point between them, and looks up load groups. The block
 * reader builds a complete list of its own first and hands it to the task as the last step, so an
 * error halfway leaves the task alone. Both the reader and the blending finish a section with
 * ComputeProperties, because its totals depend on its profiles.
 */
#include "designmodule/blocks/section_readers.h"

#include <algorithm>

#include "designmodule/kernel/cross_section.h"
#include "framecalc/kernel/message_box.h"

namespace designmodule {

namespace {

// The shortest section record: kind, name, material, four reals and the two
// counts.
constexpr std::size_t kMinSectionRecord = 1 + 21 + 2 + 31 + 4 * 8 + 4 + 4;

// The first `n` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < n; ++count) {
    // A character is its lead byte plus the continuation bytes (10xxxxxx) after it, so a cut never
    // splits one: the first character of "Ł200" is two bytes long.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

double Between(double a, double b, double x) { return a + x * (b - a); }

}  // namespace

bool ReadPrzekrojeBlock(TZadanie& task, std::span<const std::uint8_t> block) {
  TPrzekroje sections;
  try {
    if (block.size() < 2) throw platform::StreamError("sections block without its length");
    // Low byte first; the length counts its own two bytes, hence length - 2 below.
    const std::size_t length = block[0] | static_cast<std::size_t>(block[1]) << 8;
    if (length < 2 || length > block.size()) throw platform::StreamError("sections block: length past the data");
    platform::BufferReader in(block.subspan(2, length - 2));
    const std::int32_t count = in.I32();
    // Dividing avoids the overflow a product could have. The minimum record is 95 bytes, so 200
    // remaining bytes admit a count of at most 2.
    if (count < 0 || static_cast<std::size_t>(count) > in.Remaining() / kMinSectionRecord) {
      throw platform::StreamError("sections block: count beyond its end");
    }
    for (std::int32_t i = 0; i < count; ++i) {
      std::unique_ptr<TPrzekroj> s = ReadPrzekroj(in);
      s->ComputeProperties(false, false);
      sections.Add(std::move(s));
    }
  } catch (const platform::StreamError&) {
    framecalc::kernel::AppMessageBox(kTextSectionsBlockDamaged,
                                     framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
    return false;
  }
  task.Przekroje = std::move(sections);
  return true;
}

std::unique_ptr<TProfil> ReadProfilOfKind(platform::BinaryReader& in, char letter) {
  std::unique_ptr<TProfil> p = ProfilClassOf(letter);
  if (p) p->LoadFromStream(in);
  return p;
}

std::unique_ptr<TProfil> NewProfilOfKind(char letter) { return ProfilClassOf(letter); }

std::unique_ptr<TPrzekroj> InterpolatePrzekroj(const TPrzekroj& a, const TPrzekroj& b, double x) {
  // Values above 1 give section b. There is no lower cap, so x has to be 0 or more to stay between
  // the ends.
  x = std::min(x, 1.0);
  auto s = std::make_unique<TPrzekroj>();
  s->Kind = a.Kind;
  s->Name = a.Name;
  s->Material = a.Material;
  s->Welds = a.Welds;
  for (int i = 0; i < a.Profiles.Count(); ++i) {
    const TProfil& from = *a.Profiles.GetItem(i);
    std::unique_ptr<TProfil> p = from.Clone();
    if (i < b.Profiles.Count()) {
      const TProfil& to = *b.Profiles.GetItem(i);
      // The record's reals 1 to 9, 17 and 18, and the second flange of I and S.
      double TProfil::*const fields[] = {&TProfil::Height,   &TProfil::Width,      &TProfil::Web,
                                         &TProfil::Flange,   &TProfil::RootRadius, &TProfil::ToeRadius,
                                         &TProfil::Lip,      &TProfil::FilletX,    &TProfil::FilletY,
                                         &TProfil::Width2,   &TProfil::Flange2};
      for (double TProfil::*f : fields) {
        // For other kinds the clone keeps the value it has in a.
        if ((f == &TProfil::Width2 || f == &TProfil::Flange2) && p->Kind != 'I' && p->Kind != 'S') continue;
        (*p).*f = Between(from.*f, to.*f, x);
      }
      p->Position.X = Between(from.Position.X, to.Position.X, x);
      p->Position.Y = Between(from.Position.Y, to.Position.Y, x);
    }
    if (p->Production != kProductionColdFormed) {
      // A name that already starts with a star is left as it is, so repeated interpolation does
      // not pile up stars. Otherwise one character is given up to make room for the star within
      // kNameCapacity.
      if (p->Name.empty() || p->Name[0] != '*') p->Name = "*" + FirstCharacters(p->Name, kNameCapacity - 1);
      p->Production = kProductionUserDefined;
    }
    // A cold-formed profile keeps its name and kind but not its catalogue
    // values: they belong to the end dimensions, not to these.
    const std::string name = p->Name;
    p->CalcProperties();
    // CalcProperties may rewrite the name, so the saved one is put back.
    if (p->Production == kProductionColdFormed) p->Name = name;
    s->Profiles.Add(std::move(p));
  }
  s->ComputeProperties(false, false);
  return s;
}

TGrupaObc* FindGroupByLetter(const std::vector<std::unique_ptr<TGrupaObc>>& groups, char letter) {
  TGrupaObc* found = nullptr;
  for (const std::unique_ptr<TGrupaObc>& g : groups) {
    // The loop runs on after a match, which is what lets a later group win.
    if (g->Letter == letter) found = g.get();
  }
  return found;
}

}  // namespace designmodule
