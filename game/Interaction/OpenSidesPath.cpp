/*
 * Depth-first search behind Connected: each query builds its own walk, whose From calls itself for
 * one neighbour at a time and stops at the first exit.
 */
#include "game/Interaction/OpenSidesPath.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace {

class OpenSidesWalk {
public:
    // A negative size or limit counts as 0 and gives an empty table; From then returns before it
    // reads it.
    explicit OpenSidesWalk(const OpenSidesPath::Board& board)
        : _board(board),
          _deadEnds(static_cast<size_t>(board.size > 0 ? board.size : 0) * OpenSidesPath::SIDES *
                        static_cast<size_t>(board.depthLimit > 0 ? board.depthLimit : 0),
                    false) {}

    bool From(int cell, int income, int iteration) {
        // With a limit of 3 the cells at steps 0, 1 and 2 are looked at; an exit first met at step
        // 3 does not count.
        if (iteration >= _board.depthLimit) return false;
        if (cell < 0 || cell >= _board.size) return false;
        if (_board.isExit && _board.isExit(cell)) return true;
        // A start side outside 0 to 3, such as -1, has no slot in the table, so that call is not
        // remembered.
        const bool knownSide = income >= 0 && income < OpenSidesPath::SIDES;
        // With 9 cells, step 2, cell 4 and side 3 give (2 * 9 + 4) * 4 + 3 = 91. The step is part
        // of the key because a cell that fails with few steps left may succeed with more.
        const size_t seen =
            knownSide ? (static_cast<size_t>(iteration) * static_cast<size_t>(_board.size) +
                         static_cast<size_t>(cell)) *
                                OpenSidesPath::SIDES +
                            static_cast<size_t>(income)
                      : 0;
        if (knownSide && _deadEnds[seen]) return false;
        if (_board.sides && _board.neighbour && _board.opens) {
            for (int side : _board.sides(cell)) {
                if (side == income || !_board.opens(cell, side)) continue;
                const int next = _board.neighbour(cell, side);
                if (next < 0) continue;
                const int back = OpenSidesPath::Opposite(side);
                if (!_board.opens(next, back)) continue;
                if (From(next, back, iteration + 1)) return true;
            }
        }
        if (knownSide) _deadEnds[seen] = true;
        return false;
    }

private:
    const OpenSidesPath::Board& _board;
    std::vector<bool> _deadEnds;  // by step count, cell and side entered
};

}  // namespace

bool OpenSidesPath::Connected(const Board& board, int cell, int incomeDirection) {
    OpenSidesWalk walk(board);
    return walk.From(cell, incomeDirection, 0);
}
