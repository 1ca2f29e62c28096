#pragma once
// Whether the task's sections use a material: the test the material library
// form asks before it deletes a material.
namespace framecalc::sections {

class TMaterial;

// True when a section of the table (1..SectionCount), whatever bar uses it
// or none, has the material as its own material or as a profile's material.
bool MaterialInUse(const TMaterial& material);

}  // namespace framecalc::sections
