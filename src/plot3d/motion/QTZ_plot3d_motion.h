// How the plot paints while its view moves: a grid of more cells than the set number is drawn
// resampled, every Step-th row and column with the last ones kept, until the view settles.
#pragma once

#include <utility>
#include <vector>

namespace qtz::detail {

// The least step k at which a grid of NC x NR vertices, resampled to every k-th line and its
// last, has at most MaxCells cells; 1 when it has that few already.
int CoarseStep(int NC, int NR, int MaxCells);
// The lines a step of Step keeps of Count, counted from 1: 1, 1 + Step, ... and Count.
std::vector<int> CoarseLines(int Count, int Step);

// Whether the view moves, and whether the picture of the control is drawn coarse for it.
class TViewMotion {
public:
    int MaxCells() const { return FMaxCells; }
    void SetMaxCells(int Value) { FMaxCells = Value > 0 ? Value : 0; }
    bool Moving() const { return FMoving; }
    // A step moved the view; it counts only while coarse pictures are wanted.
    void Moved() { FMoving = FMaxCells > 0; }
    // Ends the movement; true when the picture shown was drawn coarse and wants an exact paint.
    bool Settle() {
        FMoving = false;
        return std::exchange(FCoarseShown, false);
    }
    // A picture of the control starts: its surface may be drawn coarse. Paints elsewhere
    // (PaintTo, Export) never are.
    void StartPicture() {
        FCoarseNext = FMoving && FMaxCells > 0;
        FCoarseShown = false;
    }
    // The step the surface of a grid of NC x NR is drawn at, taken once for the picture
    // started last: 1 for the exact grid, as every grid that may not be Resampled is drawn.
    int TakeStep(int NC, int NR, bool Resampled) {
        if (!std::exchange(FCoarseNext, false) || !Resampled) return 1;
        const int Step = CoarseStep(NC, NR, FMaxCells);
        FCoarseShown = Step > 1;
        return Step;
    }

private:
    int FMaxCells = 0;
    bool FMoving = false, FCoarseNext = false, FCoarseShown = false;
};

}  // namespace qtz::detail
