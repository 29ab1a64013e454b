// Which line of a new text is which line of the old one, for what follows a line across an edit
// (breakpoints across a reload).
#ifndef QUORVEL_APPARIEMENT_H
#define QUORVEL_APPARIEMENT_H

#include <string>
#include <vector>

// For each old line, the index of its new line, or -1 when it is gone. A longest common
// subsequence keeps the equal lines; between two kept lines, the old lines left over are taken as
// changed into the new ones left over, in order, as far as both go.
std::vector<int> apparie_lignes(const std::vector<std::string>& anciennes,
                                const std::vector<std::string>& nouvelles);

#endif
