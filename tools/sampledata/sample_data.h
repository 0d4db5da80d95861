// The sample data set: an original campaign with its art, models and sounds, every file the game reads,
// written by code. Each writer writes its files relative to the working directory, creating their folders,
// and returns false (after a line on standard error) when one cannot be made.
#pragma once

#include <string>

namespace sampledata {

bool WriteModelData(); // data\: tables, texts, event scripts, the opening text; an empty data\save\ folder
bool WriteBitmaps();   // resource\texture\: every bitmap the game loads by name
bool WriteWindowArchive(); // resource\texture\tpk\menu_window.tpk, packed by TPKArchive
bool WriteMeshes();        // resource\mesh\cheap\: the eighteen class models
bool WriteSounds();        // wave\ and midi\: the three sound effects and the two tunes
bool WriteMapProps();      // data\map\: the props of the four map types

// The whole set into dir, created when missing. The working directory is unchanged afterwards.
bool WriteSampleData(const std::string& dir);

} // namespace sampledata
