#pragma once

namespace vezu {

class PgConnection;

// Checks that the server's database holds a herd this program can use, or
// nothing yet; creates the schema or brings an older one up to date in one
// transaction, one program at a time. A database of a newer version, or one
// holding other tables, is refused without a change.
void preparePostgresHerdSchema(PgConnection& db);

} // namespace vezu
