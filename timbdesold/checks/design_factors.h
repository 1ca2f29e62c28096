#pragma once
// The work-condition factors m1 to m4 and m of a member, the member's design
// strengths at its moisture content, and the minimum nail spacing.
#include "framecalc/sections/material.h"
#include "timbdesold/model/design_record.h"

namespace timbdesold {

using framecalc::sections::TMaterial;

double MoistureClassFactor(const TDaneDrewna& dane);   // m1
double ConditionFlagsFactor(const TDaneDrewna& dane);  // m2
// m3 by species; the shear variant scales the shear strength. The material
// must be 1981-code timber (std::bad_cast otherwise), as for every
// operation below that takes a material.
double SpeciesFactor(const TMaterial& material, bool shear);
double CurvatureFactor(const TDaneDrewna& dane);  // m4
// m = m2 · m1 · m3 · m4.
double WorkConditionFactor(const TDaneDrewna& dane, const TMaterial& material, bool shear);

// The material's design values for the member's glued flag and moisture
// content, MPa.
double MemberRdm(const TDaneDrewna& dane, const TMaterial& material);
double MemberRdt(const TDaneDrewna& dane, const TMaterial& material);
double MemberRdc(const TDaneDrewna& dane, const TMaterial& material);
double MemberRcBuckling(const TDaneDrewna& dane, const TMaterial& material);
double MemberRdc90(const TDaneDrewna& dane, const TMaterial& material);
double MemberRdcAlpha(const TDaneDrewna& dane, const TMaterial& material, double alpha);
double MemberRdv(const TDaneDrewna& dane, const TMaterial& material);
double MemberEmin(const TDaneDrewna& dane, const TMaterial& material);
double MemberEmean(const TDaneDrewna& dane, const TMaterial& material);
double MemberGmean(const TDaneDrewna& dane, const TMaterial& material);

// The least spacing of nails along the grain (mm) for a fastener of
// diameter d passing a thickness t (mm, d > 0).
double MinNailSpacing(double d, double t);

}  // namespace timbdesold
