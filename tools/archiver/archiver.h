// TPKArchive: packs the bitmap pairs of every ".txt" list of the working directory into one image archive
// per list (a.txt gives a.tpk), reporting on standard output in Shift-JIS, then waits for a key.
#pragma once

// The whole program; returns its exit code, 0.
int RunArchiver();
