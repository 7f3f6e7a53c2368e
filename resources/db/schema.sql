-- Model database: every table of the program, fields in their fixed order.
PRAGMA journal_mode = DELETE;
BEGIN;
CREATE TABLE Colori (ColInd INTEGER NOT NULL PRIMARY KEY, ColRgb INTEGER NOT NULL DEFAULT 0);
COMMIT;
