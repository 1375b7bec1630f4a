#pragma once
// The live board map of the loaded level: the kind in every cell, Empty where nothing stands.
// Callers check bounds before indexing (Contains); an index off the board is a programming
// error.

#include "board/ElementPosition.h"
#include "board/LevelElement.h"

#include <vector>

namespace curbside {

class ElementTypeMap {
public:
    ElementTypeMap() = default;
    // Negative sizes make an empty map.
    ElementTypeMap(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    bool Contains(ElementPosition p) const { return Contains(p.x, p.y); }

    LevelElement::Type Get(int x, int y) const { return map[Index(x, y)]; }
    void Set(int x, int y, LevelElement::Type type) { map[Index(x, y)] = type; }
    LevelElement::Type operator[](ElementPosition p) const { return map[Index(p.x, p.y)]; }
    LevelElement::Type& operator[](ElementPosition p) { return map[Index(p.x, p.y)]; }

private:
    // Column-major, the order in which the path search scans the board.
    std::size_t Index(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<LevelElement::Type> map;
};

}  // namespace curbside
