// The gun families as the chooser heads them: their names in both languages and the order the
// chooser lists them in, kept in one table.
#pragma once

#include <string>

#include "app/ui_language.hpp"

namespace app {

// The family's heading ("Revolvers"); a family the table lacks is headed by its id made
// readable ("belt_fed" as "Belt fed") in either language.
std::string familyHeading(const std::string& family, Language language);
// Whether the table names the family.
bool familyIsNamed(const std::string& family);
// The family's place in the chooser: the table's order, then every family it lacks.
int familyRank(const std::string& family);

}  // namespace app
