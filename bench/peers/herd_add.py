"""Adding KR-20 listings to a herd with Python's sqlite3, the way a farm's
own script would: every listing file of a folder read line by line, its
animal rows into one table with an index on the animal, one transaction per
listing in WAL mode.
Usage: herd_add.py DATABASE FOLDER"""
import os
import sqlite3
import sys


def main(database, folder):
    db = sqlite3.connect(database, isolation_level=None)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("PRAGMA synchronous=NORMAL")
    db.execute("CREATE TABLE weighings(animal TEXT NOT NULL, weight INTEGER NOT NULL,"
               " lot TEXT NOT NULL, date TEXT NOT NULL)")
    db.execute("CREATE INDEX weighings_by_animal ON weighings(animal)")
    for name in sorted(os.listdir(folder)):
        rows = []
        lot = date = ""
        with open(os.path.join(folder, name), encoding="cp1252") as listing:
            for line in listing:
                if not line.startswith("|") or line.startswith("|    IDENTIFICACAO") \
                        or line.startswith("|QTD.:") or line[20:23] == "(-)":
                    continue
                if line.startswith("|LOTE:"):
                    lot, date = line[7:17].strip(), line[29:37].strip()
                    continue
                rows.append((line[3:19].strip(), int(line[29:34].strip() or 0), lot, date))
        db.execute("BEGIN")
        db.executemany("INSERT INTO weighings VALUES(?, ?, ?, ?)", rows)
        db.execute("COMMIT")
    db.close()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
