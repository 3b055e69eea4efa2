// Class look-up and the roster's class order.
#pragma once

#include <string_view>
#include <vector>

#include "data/DataModel.h"

namespace tarvo {

inline constexpr int kClassNotFound = -1;

// Position of the class whose code equals `code` byte for byte, searching from `firstIndex`.
int FindClass(const std::vector<ClassEntry>& classes, std::string_view code, int firstIndex);

// Stable partition of the roster by class-table order: the roster stays in class order. Returns each
// member's new position by its old one, for whatever still points at roster positions.
std::vector<int> SortByClass(State& state);

// Counts the participating members, for the places that set participatingCount from scratch.
int CountParticipants(const std::vector<Member>& members);

}  // namespace tarvo
