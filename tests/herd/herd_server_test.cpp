// The herd on a server: what only a server can do wrong. The tests both
// backends share are in herd_store_test.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/error.hpp"
#include "herd/herd_texts.hpp"
#include "herd_backends.hpp"
#include "support/scoped_environment.hpp"

namespace vezu {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

#define SKIP_WITHOUT_SERVER()                                                                      \
    if (const auto reason = PgTestDatabase::unavailable()) {                                       \
        GTEST_SKIP() << *reason;                                                                   \
    }

std::string openingError(const std::string& connection, const std::string& password = {}) {
    try {
        openPostgresHerdStore(connection, password);
    } catch (const Error& e) {
        return e.what();
    }
    return "opened";
}

// Needs no server: nothing listens there.
TEST(HerdServer, AnUnreachableServerIsNamedWithoutThePassword) {
    const std::string uri =
        "postgresql://ana:segredo123@/rebanho?host=/nonexistent/vezu&port=5439&connect_timeout=2";
    const std::string message = openingError(uri);
    EXPECT_THAT(message, HasSubstr("Não foi possível conectar ao servidor do rebanho "
                                   "\"/nonexistent/vezu:5439/rebanho\""));
    EXPECT_THAT(message, Not(HasSubstr("segredo123")));
    EXPECT_THAT(openingError("host=/nonexistent/vezu port=5439 dbname=rebanho", "segredo123"),
                Not(HasSubstr("segredo123")));
    // A string that does not read is not repeated: it may hold the password.
    const std::string bad = openingError("host=x password=segredo123 ruim");
    EXPECT_EQ(bad, kHerdServerBadAddress);
}

// A server that wants a password: told so, naming it; a wrong one refused
// without showing it; the right one given, or read from the password file
// by libpq, lets the store in.
TEST(HerdServer, APasswordIsAskedForAndNeverShown) {
    SKIP_WITHOUT_SERVER();
    const PgTestDatabase database;
    const auto role = database.passwordRole();
    if (!role) {
        GTEST_SKIP() << "the test server has no password role (scripts/pg-test-cluster makes it)";
    }
    const std::string connection = database.connectionAs(role->user);
    auto wanted = [&](const std::string& password) -> std::string {
        try {
            openPostgresHerdStore(connection, password);
        } catch (const HerdPasswordWanted& e) {
            return e.what();
        }
        return "not asked";
    };
    EXPECT_EQ(wanted(""), formatMessage(kHerdServerWantsPassword, database.serverName()));
    const std::string refused = wanted("senha errada");
    EXPECT_THAT(refused,
                HasSubstr(formatMessage(kHerdServerRefusedPassword, database.serverName())));
    EXPECT_THAT(refused, Not(HasSubstr("senha errada")));

    openPostgresHerdStore(connection, role->password)
        ->add(herdSession("a", {herdLot("L", 1, {{"BR1", 300}})}));

    TempFolder folder;
    const std::string passwords = folder.file("pgpass");
    std::ofstream(passwords) << "*:*:*:" << role->user << ":" << role->password << "\n";
    std::filesystem::permissions(passwords, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::owner_write);
    const test::ScopedEnvironment file("PGPASSFILE", passwords);
    EXPECT_EQ(openPostgresHerdStore(connection)->sessions().size(), 1u);
}

// Why a connection failed, told in Portuguese and naming the server's
// database, with none of libpq's English.
TEST(HerdServer, ConnectionFailuresAreToldInOurWords) {
    SKIP_WITHOUT_SERVER();
    const PgTestDatabase database;
    const std::string missing = database.connection() + " dbname=nao_existe";
    const std::string message = openingError(missing);
    EXPECT_THAT(message, HasSubstr("O banco de dados do servidor do rebanho"));
    EXPECT_THAT(message, HasSubstr("não existe"));
    EXPECT_THAT(message, Not(HasSubstr("does not exist")));
    EXPECT_THAT(message, Not(HasSubstr("connection to server")));
}

// A user the administrator let into the database but not into the herd's
// tables is told of the missing right, not of a read-only database.
TEST(HerdServer, AMissingRightIsNamedAsSuch) {
    SKIP_WITHOUT_SERVER();
    const PgTestDatabase database;
    const auto role = database.passwordRole();
    if (!role) {
        GTEST_SKIP() << "the test server has no password role (scripts/pg-test-cluster makes it)";
    }
    openPostgresHerdStore(database.connection())
        ->add(herdSession("a", {herdLot("L", 1, {{"BR1", 300}})}));
    std::string message = "no error";
    try {
        openPostgresHerdStore(database.connectionAs(role->user), role->password)->sessions();
    } catch (const Error& e) {
        message = e.what();
    }
    EXPECT_EQ(message, formatMessage(kHerdServerNoRight, database.serverName()));
}

// Databases that are not this program's herd, each made by its SQL.
struct ForeignDatabase {
    const char* what;
    const char* sql;
    const char* message;
};

TEST(HerdServer, RefusesWhatIsNotItsOwnAndLeavesItAlone) {
    SKIP_WITHOUT_SERVER();
    const ForeignDatabase cases[] = {
        {"a newer herd", "UPDATE herd_schema SET version = 99", "criado por uma versão mais nova"},
        {"another program's tables", "DROP TABLE herd_schema; CREATE TABLE clientes(id int)",
         "não é um rebanho deste programa"},
    };
    for (const ForeignDatabase& c : cases) {
        PgTestDatabase database;
        openPostgresHerdStore(database.connection())
            ->add(herdSession("a", {herdLot("L", 1, {{"BR1", 300}})}));
        database.run(c.sql);
        const std::string before = database.dump();
        const std::string message = openingError(database.connection());
        EXPECT_THAT(message, HasSubstr(c.message)) << c.what;
        EXPECT_THAT(message, HasSubstr("\"" + database.serverName() + "\"")) << c.what;
        EXPECT_THAT(message, HasSubstr("banco de dados do servidor")) << c.what;
        EXPECT_EQ(database.dump(), before) << c.what;
    }
}

// The connection cut while an add writes its lots (the server's process
// for it ended from another connection): the add is undone, the user is
// told which server, and the next call connects again.
TEST(HerdServer, AConnectionLostMidAddLeavesNothingAndTheStoreGoesOn) {
    SKIP_WITHOUT_SERVER();
    PostgresTestHerd herd;
    const auto store = herd.open();
    store->add(herdSession("before", {herdLot("L", 1, {{"BR1", 300}})}));
    const std::string before = herd.dump();

    try {
        store->add(bigSession("big", 20, 500), [&](std::int32_t lots) {
            if (lots == 10) {
                herd.database.terminateOtherConnections();
            }
        });
        ADD_FAILURE() << "the add went through a lost connection";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  formatMessage(kHerdServerLost, herd.database.serverName()));
    }
    EXPECT_EQ(herd.dump(), before);

    EXPECT_TRUE(store->add(bigSession("big", 20, 500)).added);
    EXPECT_EQ(store->sessions().size(), 2u);
    EXPECT_EQ(store->animal("BR9999").weighings.size(), 1u);
}

// Between two calls the server went away and came back: nothing to tell.
// Before texts were kept in the server's form, a backslash stood for
// itself: such a herd reads the same after the program moved on.
TEST(HerdServer, TextsOfAnOlderHerdReadTheSame) {
    SKIP_WITHOUT_SERVER();
    const PgTestDatabase database;
    openPostgresHerdStore(database.connection(), {})
        ->add(herdSession("a", {herdLot("L\\1", 1, {{"BR\\1", 300}})}));
    database.run("UPDATE herd_schema SET version = 3;"
                 "UPDATE weighings SET shown_id = replace(shown_id, '\\\\', '\\');"
                 "UPDATE animals SET key = replace(key, '\\\\', '\\');"
                 "UPDATE lots SET name = replace(name, '\\\\', '\\')");
    const auto store = openPostgresHerdStore(database.connection(), {});
    const AnimalRecord record = store->animal("BR\\1");
    ASSERT_EQ(record.weighings.size(), 1u);
    EXPECT_EQ(record.weighings[0].shownId, "BR\\1");
    EXPECT_EQ(record.weighings[0].lot, "L\\1");
}

TEST(HerdServer, ReconnectsBetweenCalls) {
    SKIP_WITHOUT_SERVER();
    PostgresTestHerd herd;
    const auto store = herd.open();
    store->add(herdSession("a", {herdLot("L", 1, {{"BR1", 300}})}));
    herd.database.terminateOtherConnections();
    EXPECT_EQ(store->animal("BR1").weighings.size(), 1u);
}

} // namespace
} // namespace vezu
