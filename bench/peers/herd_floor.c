/* The floor of adding KR-20 listings to a herd in SQLite: every listing
 * file of a folder read line by line, its animal rows put into one table
 * with an index on the animal through one prepared statement, one
 * transaction per listing in WAL mode, as the herd commits each listing.
 * Usage: herd_floor DATABASE FOLDER */
#include <dirent.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int byName(const void* a, const void* b) {
    return strcmp(*(char* const*)a, *(char* const*)b);
}

/* Columns `from` (counting from 1) for `width`, blanks trimmed, into `out`. */
static const char* field(const char* line, int from, int width, char* out) {
    int length = (int)strlen(line), start = from - 1, end = start + width;
    if (start > length) start = length;
    if (end > length) end = length;
    while (start < end && (line[start] == ' ' || line[start] == '\t')) start++;
    while (end > start && strchr(" \t\r\n", line[end - 1])) end--;
    memcpy(out, line + start, (size_t)(end - start));
    out[end - start] = '\0';
    return out;
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    sqlite3* db;
    sqlite3_stmt* insert;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK) return 1;
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE weighings(animal TEXT NOT NULL, weight INTEGER NOT NULL,"
                 " lot TEXT NOT NULL, date TEXT NOT NULL);"
                 "CREATE INDEX weighings_by_animal ON weighings(animal);",
                 NULL, NULL, NULL);
    sqlite3_prepare_v2(db, "INSERT INTO weighings VALUES(?, ?, ?, ?)", -1, &insert, NULL);
    DIR* folder = opendir(argv[2]);
    if (folder == NULL) return 1;
    char** names = NULL;
    size_t count = 0;
    for (struct dirent* entry; (entry = readdir(folder)) != NULL;) {
        if (entry->d_name[0] == '.') continue;
        names = realloc(names, (count + 1) * sizeof *names);
        names[count++] = strdup(entry->d_name);
    }
    closedir(folder);
    qsort(names, count, sizeof *names, byName);
    char path[4096], line[512], id[32], weight[16], lot[16], date[16];
    for (size_t n = 0; n < count; n++) {
        snprintf(path, sizeof path, "%s/%s", argv[2], names[n]);
        FILE* listing = fopen(path, "r");
        if (listing == NULL) return 1;
        sqlite3_exec(db, "BEGIN", NULL, NULL, NULL);
        while (fgets(line, sizeof line, listing) != NULL) {
            if (line[0] != '|' || strncmp(line, "|    IDENTIFICACAO", 18) == 0 ||
                strncmp(line, "|QTD.:", 6) == 0 || strncmp(line + 20, "(-)", 3) == 0) {
                continue;
            }
            if (strncmp(line, "|LOTE:", 6) == 0) {
                field(line, 8, 10, lot);
                field(line, 30, 8, date);
                continue;
            }
            sqlite3_bind_text(insert, 1, field(line, 4, 16, id), -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 2, atoi(field(line, 30, 5, weight)));
            sqlite3_bind_text(insert, 3, lot, -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, date, -1, SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE) return 1;
            sqlite3_reset(insert);
        }
        fclose(listing);
        sqlite3_exec(db, "COMMIT", NULL, NULL, NULL);
        free(names[n]);
    }
    free(names);
    sqlite3_finalize(insert);
    return sqlite3_close(db) == SQLITE_OK ? 0 : 1;
}
