#pragma once
// The pension detail list (B.E.S. LİSTESİ): pension contributions of the salary rows over a date range,
// limited to a unit and a member. Its printout shows these rows, the range and their total.
#include "services/printouts/union_list.h"

namespace services {

DetailList readPensionDetail(const QSqlDatabase& database, const DetailRequest& request);
// Members with pension contributions in the working year, in the unit when chosen.
std::vector<Member> pensionMembers(const QSqlDatabase& database, const QString& year, int unit, QString* error);

} // namespace services
