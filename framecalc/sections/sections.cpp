// Sections, profiles and materials.
