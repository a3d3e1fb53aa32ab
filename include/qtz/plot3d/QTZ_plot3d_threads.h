/// @file
/// The threads a plot's paint may use to project, colour and draw a big grid.
///
/// A paint with nothing that can watch its cells one by one (no OnBeforeRenderPolygon
/// handler, no change handler on the vertex matrices) projects the vertices and colours the
/// cells on several threads when the grid is large enough to gain from it, and draws them
/// there too, in bands of rows, when it draws into a bitmap; the pictures, the pick record and
/// the vertex records are the same as on one thread. The threads come from one pool that every plot
/// of the process shares and that lives as long as the process: no paint starts a thread.
#pragma once

namespace qtz {

/// Sets the most threads a plot's paint uses, the painting thread included, for every plot of
/// the process; 1 keeps every paint on its own thread. A value below 1 counts as 1, one above
/// the number of cores the process may run on as that number. Safe to call from any thread:
/// a paint that is running keeps the limit it started with.
///
/// Until the first call the limit comes from the environment variable QTZ_THREADS, a whole
/// number clamped the same way; without it, or when it holds anything else, the limit is the
/// number of cores.
void SetMaxPlotThreads(int Count);
/// The limit in force, after clamping: from SetMaxPlotThreads, QTZ_THREADS or the core count.
int MaxPlotThreads();

}  // namespace qtz
