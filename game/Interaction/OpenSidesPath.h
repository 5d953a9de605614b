// A walk along pipes or wires through the open sides of square pieces on a board. Each room keeps
// its own numbering of the four sides (only the opposite of side d must be side (d + 2) % 4) and
// its own idea of where a cell's neighbours are and where the walk ends; this is the walk itself.
//
// From a cell entered through `incomeDirection`, the walk leaves by each open side of the cell in
// the room's order, except the one it came in by, into a neighbour open toward it, until it meets
// an exit cell. It does not remember where it has been: a walk may go round a loop, so it gives up
// after `depthLimit` steps from where it started. Dead ends already seen at the same step count
// are not walked again, which keeps a board full of crossings quick without changing the answer.
#pragma once

#include <functional>
#include <vector>

class OpenSidesPath {
public:
    static constexpr int SIDES = 4;

    struct Board {
        int size = 0;        // the cells are 0 .. size - 1
        int depthLimit = 0;  // a walk that gets this many steps from its start fails there
        std::function<bool(int cell)> isExit;              // the walk ends well here
        std::function<std::vector<int>(int cell)> sides;   // sides to try, in order
        std::function<int(int cell, int side)> neighbour;  // the cell beyond a side, or -1
        std::function<bool(int cell, int side)> opens;     // the piece is open on that side
    };

    static int Opposite(int side) { return (side + 2) % SIDES; }

    // Whether a walk from `cell`, entered through `incomeDirection`, reaches an exit.
    static bool Connected(const Board& board, int cell, int incomeDirection);
};
