// Which names a new addendum may take: a name whose file can never be made is refused
// with the reason, before anything is created.
#pragma once

#include <string>
#include <string_view>

namespace qv {

class TOsAddendumFilesList;

// Why aName can never become the file of an addendum of aList, or empty when it can: a
// name that is empty or blank (it would show as nothing), one with control characters,
// one that Windows keeps for a device (CON, NUL, COM1 and the like, alone or before a
// "."), and one whose file name or path would be too long to write.
std::u16string AddendumNameRefusal(const TOsAddendumFilesList& aList, std::u16string_view aName);

}  // namespace qv
