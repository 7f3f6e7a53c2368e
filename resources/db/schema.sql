-- Model database of Paltor ("FexBase0.mdb"): every table of the program, in SQLite's dialect.
-- The build turns this file into the model with the sqlite3 shell; the install copies the model
-- to Dati/FexBase.mdb. The structure updater compares a data database with the model, so a new
-- column or table goes here first.
--
-- Conventions held by every table:
-- * Columns stand in their fixed order: screens bind fields by position and several statements
--   insert whole rows without naming columns, so the order is part of the file format.
-- * Text columns compare without regard to case (COLLATE NOCASE), as the screens expect, and a
--   text longer than its field's width is refused by a CHECK rather than stored cut.
-- * Dates are day serials (days since 30/12/1899) as whole numbers; a date with a time of day,
--   or a mean of birth dates, is a REAL with the time as the fraction. Yes/no fields are 0 and 1.
-- * Scores are REAL (stored rounded to three decimals by the program).
-- * Codes given by the program (specialty, category, programme, competition) are the primary
--   key; codes the database numbers (club, judge, text-exchange set) are AUTOINCREMENT keys,
--   so a deleted code is never handed out again to a new row.
-- * Tables named with a final "_" are templates: empty here, copied per programme and season
--   (template name + programme code + "_" + two-digit season) from their own CREATE TABLE text,
--   so the copies keep keys, indexes and collations.
PRAGMA journal_mode = DELETE;
BEGIN;

-- ===== Master data =====

-- Competition programmes; scoring limits and ranking rules of each programme.
-- ProTipoGara: -1 none, 0 "Generica", 1 "ACROBAT", 2 "START", 3 "BABY". ProEslcusiva is spelled so.
CREATE TABLE Programma (
    ProCodice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (length(ProCodice) <= 5),
    ProDescrizione TEXT COLLATE NOCASE CHECK (length(ProDescrizione) <= 20),
    ProGenNumProve INTEGER,
    ProSpeAtlEscl INTEGER,
    ProNumGare INTEGER,
    ProLivGenNumProve INTEGER,
    ProLivSpeNumProve INTEGER,
    ProLivSpeAtlEscl INTEGER,
    ProSquadraMin INTEGER,
    ProSquadraMax INTEGER,
    ProPunteggioMin INTEGER,
    ProPunteggioMax INTEGER,
    ProLivello INTEGER,
    ProTipoGara INTEGER,
    ProSoloClGen INTEGER,
    ProSquadraSiNo INTEGER,
    ProEslcusiva INTEGER
);

-- Competition categories. CatGiovaneVecchio: "G" the younger athlete wins a tie, "V" the older.
-- CatColore is 0xBBGGRR. CatNoProgr1..4: programmes excluded for the category (" " when unused).
CREATE TABLE Categoria (
    CatCodice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (length(CatCodice) <= 3),
    CatDescrizione TEXT COLLATE NOCASE CHECK (length(CatDescrizione) <= 11),
    CatLivello INTEGER,
    CatSpeAtlEscl INTEGER,
    CatGiovaneVecchio TEXT COLLATE NOCASE CHECK (length(CatGiovaneVecchio) <= 1),
    CatColore INTEGER,
    CatNoParallele INTEGER,
    CatNoProgr1 TEXT COLLATE NOCASE CHECK (length(CatNoProgr1) <= 5),
    CatNoProgr2 TEXT COLLATE NOCASE CHECK (length(CatNoProgr2) <= 5),
    CatNoProgr3 TEXT COLLATE NOCASE CHECK (length(CatNoProgr3) <= 5),
    CatNoProgr4 TEXT COLLATE NOCASE CHECK (length(CatNoProgr4) <= 5),
    CatDescrUff TEXT COLLATE NOCASE CHECK (length(CatDescrUff) <= 25)
);

-- Specialties (apparatus); SpeDescrizione also names the specialty's pictures. SpeColore 0xBBGGRR, 0 = none.
CREATE TABLE Specialita (
    SpeCodice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (length(SpeCodice) <= 3),
    SpeDescrizione TEXT COLLATE NOCASE CHECK (length(SpeDescrizione) <= 25),
    SpeColore INTEGER
);

-- Clubs. SocDescrizione identifies a club by name for the rest of the program.
CREATE TABLE Societa (
    SocCodice INTEGER PRIMARY KEY AUTOINCREMENT,
    SocDescrizione TEXT COLLATE NOCASE CHECK (length(SocDescrizione) <= 35),
    SocIndirizzo TEXT COLLATE NOCASE CHECK (length(SocIndirizzo) <= 35),
    SocCap TEXT COLLATE NOCASE CHECK (length(SocCap) <= 5),
    SocLocalita TEXT COLLATE NOCASE CHECK (length(SocLocalita) <= 35),
    SocProvincia TEXT COLLATE NOCASE CHECK (length(SocProvincia) <= 2),
    SocRiferimento TEXT COLLATE NOCASE CHECK (length(SocRiferimento) <= 35),
    SocEmail1 TEXT COLLATE NOCASE CHECK (length(SocEmail1) <= 35),
    SocEmail2 TEXT COLLATE NOCASE CHECK (length(SocEmail2) <= 35),
    SocEmail3 TEXT COLLATE NOCASE CHECK (length(SocEmail3) <= 35),
    SocSigla TEXT COLLATE NOCASE CHECK (length(SocSigla) <= 25)
);

-- Judges. GiuRiserva is carried but shown nowhere; GiuSocieta is a SocCodice, 0 = no club.
CREATE TABLE Giudice (
    GiuCodice INTEGER PRIMARY KEY AUTOINCREMENT,
    GiuDescrizione TEXT COLLATE NOCASE CHECK (length(GiuDescrizione) <= 23),
    GiuNote TEXT COLLATE NOCASE CHECK (length(GiuNote) <= 50),
    GiuRiserva TEXT COLLATE NOCASE CHECK (length(GiuRiserva) <= 3),
    GiuSocieta INTEGER
);

-- Levels; used only by the text import and export, which need the code first and the description
-- second.
CREATE TABLE Livello (
    LivCodice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    LivDescrizione TEXT COLLATE NOCASE
);

-- Podium blocks: an athlete (by name and club) held to a minimum sector (programme) and category.
-- AtlNascita is a day serial, 0 when none.
CREATE TABLE BlocchiAtleta (
    AtlDescrizione TEXT COLLATE NOCASE CHECK (length(AtlDescrizione) <= 40),
    AtlNote TEXT COLLATE NOCASE CHECK (length(AtlNote) <= 20),
    AtlNascita INTEGER,
    AtlSocieta INTEGER,
    AtlSettore TEXT COLLATE NOCASE CHECK (length(AtlSettore) <= 5),
    AtlCategoria TEXT COLLATE NOCASE CHECK (length(AtlCategoria) <= 3)
);

-- Specialties of a programme; Obbligatoria marks the mandatory ones of "START" programmes.
CREATE TABLE uSpeXProgr (
    Programma TEXT COLLATE NOCASE,
    Specialita TEXT COLLATE NOCASE,
    Obbligatoria INTEGER
);

-- Categories of a programme with their age range in years (0 when not set).
CREATE TABLE uCatXProgr (
    Programma TEXT COLLATE NOCASE,
    Categoria TEXT COLLATE NOCASE,
    AnniMin INTEGER,
    AnniMax INTEGER
);

-- Category groups: one row per group category and member category.
CREATE TABLE uCatXCateg (
    uCcCodice TEXT COLLATE NOCASE,
    uCcCategoria TEXT COLLATE NOCASE
);

-- Podium history by competition, card, category and specialty (Classifica is the place); no screen
-- adds rows, the card-number change renames Atleta.
CREATE TABLE uAbbPodi (
    Gara INTEGER,
    Atleta TEXT COLLATE NOCASE,
    Categoria TEXT COLLATE NOCASE,
    Specialita TEXT COLLATE NOCASE,
    Classifica INTEGER
);

-- ===== Competitions =====

-- Competitions. BasCodice is the highest code plus one; BasGG/BasMM/BasAA are the first day as typed.
-- A date that is not one is stored as 73050 (31/12/2099).
CREATE TABLE BaseGara (
    BasCodice INTEGER PRIMARY KEY,
    BasAnno INTEGER,
    BasProgramma TEXT COLLATE NOCASE CHECK (length(BasProgramma) <= 5),
    BasProgressivo INTEGER,
    BasSocieta INTEGER,
    BasGG INTEGER,
    BasMM INTEGER,
    BasAA INTEGER,
    BasData1 INTEGER,
    BasData2 INTEGER
);

-- The two judges assigned to each category and specialty of a competition (GiuCodice, 0 = none).
CREATE TABLE RegistroGiud (
    RegGara INTEGER,
    RegCatCod TEXT COLLATE NOCASE,
    RegSpeCod TEXT COLLATE NOCASE,
    RegGiuCod1 INTEGER,
    RegGiuCod2 INTEGER
);

-- The highest competition code ever given (one row at most): a deleted competition's code is never
-- given again to a new one, since rows of other tables may still carry it.
CREATE TABLE xCodiceGara (
    XcgUltimo INTEGER NOT NULL
);

-- ===== Templates of the programme-and-season tables (empty) =====

-- Athletes of a programme and season, one row per card. The birth date is kept twice: as day, month
-- and year numbers and as the day serial AtlData.
CREATE TABLE Atleta_ (
    AtlCodice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (length(AtlCodice) <= 7),
    AtlDescrizione TEXT COLLATE NOCASE CHECK (length(AtlDescrizione) <= 40),
    AtlNome TEXT COLLATE NOCASE CHECK (length(AtlNome) <= 20),
    AtlNatoGG INTEGER,
    AtlNatoMM INTEGER,
    AtlNatoAA INTEGER,
    AtlCategoria TEXT COLLATE NOCASE,
    AtlSocieta INTEGER,
    AtlData INTEGER
);

-- Registrations: one row per competition and card; GarTeam is the team letter (may be empty).
CREATE TABLE Iscrizioni_ (
    GarCodice INTEGER,
    GarTessera TEXT COLLATE NOCASE CHECK (length(GarTessera) <= 7),
    GarTeam TEXT COLLATE NOCASE CHECK (length(GarTeam) <= 1)
);

-- Rows are read one competition at a time; within one competition the index keeps the insertion order.
CREATE INDEX Iscrizioni_Gara ON Iscrizioni_ (GarCodice);

-- Stored scores of every competition of a programme and season, one row per athlete (or acrobatic
-- team entry) and specialty: the twelve fields of wPunteggi in the same order, because the save copies
-- the work table's rows by position. WpnAssente: " " normal, "X" absent, "0" confirmed zero.
-- WpnData is REAL: a team row holds the mean birth date of its members.
CREATE TABLE Punteggi_ (
    WpnGara INTEGER,
    WpnCategoria TEXT COLLATE NOCASE,
    WpnSpecialita TEXT COLLATE NOCASE,
    WpnNominativo TEXT COLLATE NOCASE,
    WpnPunteggio REAL,
    WpnAssente TEXT COLLATE NOCASE CHECK (length(WpnAssente) <= 1),
    WpnData REAL,
    WpnTessera TEXT COLLATE NOCASE,
    WpnSocieta TEXT COLLATE NOCASE,
    WpnCatCod TEXT COLLATE NOCASE,
    WpnSpeCod TEXT COLLATE NOCASE,
    WpnTeam TEXT COLLATE NOCASE CHECK (length(WpnTeam) <= 1)
);

-- Replaced and read one competition at a time after every saved score.
CREATE INDEX Punteggi_Gara ON Punteggi_ (WpnGara);

-- Team penalties (team programmes only): points taken from a team's total in a competition,
-- club (by name), category and specialty.
CREATE TABLE Penalita_ (
    HpnGara INTEGER,
    HpnSocieta TEXT COLLATE NOCASE,
    HpnCatCod TEXT COLLATE NOCASE,
    HpnSpeCod TEXT COLLATE NOCASE,
    HpnTeam TEXT COLLATE NOCASE CHECK (length(HpnTeam) <= 1),
    HpnPenalita REAL
);

-- A team has at most one penalty per competition, category and apparatus: the penalty panel replaces it.
CREATE UNIQUE INDEX Penalita_Chiave ON Penalita_ (HpnGara, HpnSocieta, HpnCatCod, HpnSpeCod, HpnTeam);

-- Start values offered by the acrobatic element panel, by season year, category and specialty
-- ("ACROBAT" programmes only).
CREATE TABLE Iniziali_ (
    WpiAnno INTEGER,
    WpiCodCat TEXT COLLATE NOCASE,
    WpiCodSpec TEXT COLLATE NOCASE,
    WpiValore REAL
);

-- Element values of an acrobatic entry in a competition and specialty: the twenty value boxes and the
-- two group penalties ("ACROBAT" programmes only). Order: as the panel's insert names the columns.
CREATE TABLE Parziali_ (
    WpaGara INTEGER,
    WpaTessera TEXT COLLATE NOCASE,
    WpaSpeCod TEXT COLLATE NOCASE,
    WpaPunt01 REAL, WpaPunt02 REAL, WpaPunt03 REAL, WpaPunt04 REAL, WpaPunt05 REAL,
    WpaPunt06 REAL, WpaPunt07 REAL, WpaPunt08 REAL, WpaPunt09 REAL, WpaPunt10 REAL,
    WpaPunt11 REAL, WpaPunt12 REAL, WpaPunt13 REAL, WpaPunt14 REAL, WpaPunt15 REAL,
    WpaPunt16 REAL, WpaPunt17 REAL, WpaPunt18 REAL, WpaPunt19 REAL, WpaPunt20 REAL,
    WpaPenSc01 REAL, WpaPenSc02 REAL
);

-- Registration-workbook dispatch state of each club for each competition. The insert of missing
-- clubs supplies every field by position. ModDataInvio and ModDataRicez are day serials with the time
-- as fraction, 0 = never; ModEmail "SI", "NO", "ERR", " " never generated.
CREATE TABLE xModuliGara_ (
    ModGara INTEGER,
    ModSocieta INTEGER,
    ModSocDescr TEXT COLLATE NOCASE,
    ModInvia TEXT COLLATE NOCASE,
    ModDataInvio REAL,
    ModEmail TEXT COLLATE NOCASE,
    ModRicevi TEXT COLLATE NOCASE,
    ModDataRicez REAL,
    ModAtlNew INTEGER,
    ModAtlOld INTEGER,
    ModAtlErr INTEGER,
    ModEsisteFile TEXT COLLATE NOCASE,
    ModErrori TEXT COLLATE NOCASE,
    ModSocSigla TEXT COLLATE NOCASE
);
-- One row a competition and club: the insert of the missing clubs relies on it.
CREATE UNIQUE INDEX xModuliGara_GaraSocieta ON xModuliGara_ (ModGara, ModSocieta);

-- ===== Work tables =====

-- Work table of the registrations screen: the athletes of the active programme and season, filled by
-- an insert that takes the fields in table order. IscIscritto "X" = registered.
CREATE TABLE wIscritti (
    IscGara INTEGER,
    IscTessera TEXT COLLATE NOCASE CHECK (length(IscTessera) <= 7),
    IscNome TEXT COLLATE NOCASE CHECK (length(IscNome) <= 40),
    IscNote TEXT COLLATE NOCASE CHECK (length(IscNote) <= 20),
    IscNatoGG INTEGER,
    IscNatoMM INTEGER,
    IscNatoAA INTEGER,
    IscCategoria TEXT COLLATE NOCASE CHECK (length(IscCategoria) <= 3),
    IscSocieta INTEGER,
    IscTeam TEXT COLLATE NOCASE CHECK (length(IscTeam) <= 1),
    IscIscritto TEXT COLLATE NOCASE CHECK (length(IscIscritto) <= 1)
);

-- Work table of the judge assignment; its field order is the order of the screen's list columns.
CREATE TABLE wRegistroGiud (
    wRgGara INTEGER,
    wRgCatCod TEXT COLLATE NOCASE,
    wRgSpeCod TEXT COLLATE NOCASE,
    wRgGiuCod1 INTEGER,
    wRgGiuCod2 INTEGER,
    wRgCatDes TEXT COLLATE NOCASE,
    wRgSpeDes TEXT COLLATE NOCASE,
    wRgGiuDes1 TEXT COLLATE NOCASE,
    wRgGiuDes2 TEXT COLLATE NOCASE
);

-- Rebuilds of the work tables, one row per table and competition: several programs share one
-- database, and each remembers the mark of the rebuild it last read, so that it can tell when another
-- program has rebuilt (or removed) its competition's rows since.
CREATE TABLE wRicostruzioni (
    RicTabella TEXT COLLATE NOCASE NOT NULL,
    RicGara INTEGER NOT NULL,
    RicMarca TEXT NOT NULL,
    PRIMARY KEY (RicTabella, RicGara)
);

-- Score work table of the active competition (the score row shared with Punteggi_ and wPunteggiStory).
CREATE TABLE wPunteggi (
    WpnGara INTEGER,
    WpnCategoria TEXT COLLATE NOCASE,
    WpnSpecialita TEXT COLLATE NOCASE,
    WpnNominativo TEXT COLLATE NOCASE,
    WpnPunteggio REAL,
    WpnAssente TEXT COLLATE NOCASE CHECK (length(WpnAssente) <= 1),
    WpnData REAL,
    WpnTessera TEXT COLLATE NOCASE,
    WpnSocieta TEXT COLLATE NOCASE,
    WpnCatCod TEXT COLLATE NOCASE,
    WpnSpeCod TEXT COLLATE NOCASE,
    WpnTeam TEXT COLLATE NOCASE CHECK (length(WpnTeam) <= 1)
);

-- Every score confirmation and every key typed in the score screen's name box reads one athlete's
-- rows or one category's rows of the competition.
CREATE INDEX wPunteggi_Atleta ON wPunteggi (WpnGara, WpnTessera, WpnSpeCod);
CREATE INDEX wPunteggi_Categoria ON wPunteggi (WpnGara, WpnCatCod);
-- The score screen's list and done count filter by category name and specialty; the list comes
-- out of it already in name order.
CREATE INDEX wPunteggi_Elenco ON wPunteggi (WpnGara, WpnCategoria, WpnSpeCod, WpnNominativo);

-- Log of saved scores: the twelve fields of wPunteggi followed by the date and time of the save.
CREATE TABLE wPunteggiStory (
    WpnGara INTEGER,
    WpnCategoria TEXT COLLATE NOCASE,
    WpnSpecialita TEXT COLLATE NOCASE,
    WpnNominativo TEXT COLLATE NOCASE,
    WpnPunteggio REAL,
    WpnAssente TEXT COLLATE NOCASE CHECK (length(WpnAssente) <= 1),
    WpnData REAL,
    WpnTessera TEXT COLLATE NOCASE,
    WpnSocieta TEXT COLLATE NOCASE,
    WpnCatCod TEXT COLLATE NOCASE,
    WpnSpeCod TEXT COLLATE NOCASE,
    WpnTeam TEXT COLLATE NOCASE CHECK (length(WpnTeam) <= 1),
    WpnTime REAL
);

-- The score log is read newest first, one competition at a time.
CREATE INDEX wPunteggiStory_Ora ON wPunteggiStory (WpnGara, WpnTime);

-- Running totals of the individual score entry: one row per competition, athlete and category, then
-- specialty slots (code, score, 1 when done), best score first: seven, then slots 8 and 9 appended so
-- that programmes of eight or nine specialties keep their totals.
CREATE TABLE wPuntiSing (
    WptGara INTEGER,
    WptNominativo TEXT COLLATE NOCASE,
    WptCatCod TEXT COLLATE NOCASE,
    WptTessera TEXT COLLATE NOCASE,
    WptSpeCod1 TEXT COLLATE NOCASE, WptPunti1 REAL, WptClose1 INTEGER,
    WptSpeCod2 TEXT COLLATE NOCASE, WptPunti2 REAL, WptClose2 INTEGER,
    WptSpeCod3 TEXT COLLATE NOCASE, WptPunti3 REAL, WptClose3 INTEGER,
    WptSpeCod4 TEXT COLLATE NOCASE, WptPunti4 REAL, WptClose4 INTEGER,
    WptSpeCod5 TEXT COLLATE NOCASE, WptPunti5 REAL, WptClose5 INTEGER,
    WptSpeCod6 TEXT COLLATE NOCASE, WptPunti6 REAL, WptClose6 INTEGER,
    WptSpeCod7 TEXT COLLATE NOCASE, WptPunti7 REAL, WptClose7 INTEGER,
    WptSpeCod8 TEXT COLLATE NOCASE, WptPunti8 REAL, WptClose8 INTEGER,
    WptSpeCod9 TEXT COLLATE NOCASE, WptPunti9 REAL, WptClose9 INTEGER
);

-- A confirmation rewrites one athlete's totals row; the totals grid reads one category's rows.
CREATE INDEX wPuntiSing_Atleta ON wPuntiSing (WptGara, WptTessera, WptCatCod);
CREATE INDEX wPuntiSing_Categoria ON wPuntiSing (WptGara, WptCatCod);

-- Team standings of the team score entry: one row per competition, club, category and team, then one
-- slot per apparatus, up to nine (code, points counted, 1 when every member is done); slots 8 and 9 were
-- appended after the first seven.
CREATE TABLE wPuntiTeam (
    WptGara INTEGER,
    WptSocieta TEXT COLLATE NOCASE,
    WptCatCod TEXT COLLATE NOCASE,
    WptTeam TEXT COLLATE NOCASE CHECK (length(WptTeam) <= 1),
    WptSpeCod1 TEXT COLLATE NOCASE, WptPunti1 REAL, WptClose1 INTEGER,
    WptSpeCod2 TEXT COLLATE NOCASE, WptPunti2 REAL, WptClose2 INTEGER,
    WptSpeCod3 TEXT COLLATE NOCASE, WptPunti3 REAL, WptClose3 INTEGER,
    WptSpeCod4 TEXT COLLATE NOCASE, WptPunti4 REAL, WptClose4 INTEGER,
    WptSpeCod5 TEXT COLLATE NOCASE, WptPunti5 REAL, WptClose5 INTEGER,
    WptSpeCod6 TEXT COLLATE NOCASE, WptPunti6 REAL, WptClose6 INTEGER,
    WptSpeCod7 TEXT COLLATE NOCASE, WptPunti7 REAL, WptClose7 INTEGER,
    WptSpeCod8 TEXT COLLATE NOCASE, WptPunti8 REAL, WptClose8 INTEGER,
    WptSpeCod9 TEXT COLLATE NOCASE, WptPunti9 REAL, WptClose9 INTEGER
);

-- A confirmation rewrites one team's row; the standings read one category's rows.
CREATE INDEX wPuntiTeam_Categoria ON wPuntiTeam (WptGara, WptCatCod);

-- One-row header of the active competition for the report templates. The register print writes the
-- first eight columns, the ranking build also the specialty codes of the competition. Order: as those
-- inserts name the columns.
CREATE TABLE wGaraAttiva (
    GatAnno INTEGER,
    GatProgramma TEXT COLLATE NOCASE,
    GatProgrAtt INTEGER,
    GatProgrTot INTEGER,
    GatSocieta TEXT COLLATE NOCASE,
    GatData1 INTEGER,
    GatData2 INTEGER,
    GatProgrTxt TEXT COLLATE NOCASE,
    GatSpeCod1 TEXT COLLATE NOCASE, GatSpeCod2 TEXT COLLATE NOCASE, GatSpeCod3 TEXT COLLATE NOCASE,
    GatSpeCod4 TEXT COLLATE NOCASE, GatSpeCod5 TEXT COLLATE NOCASE, GatSpeCod6 TEXT COLLATE NOCASE,
    GatSpeCod7 TEXT COLLATE NOCASE, GatSpeCod8 TEXT COLLATE NOCASE, GatSpeCod9 TEXT COLLATE NOCASE
);

-- Report table of the competition register: one row per registered athlete and specialty.
-- Order: the register's insert, then RegGiudiceA and RegGiudiceB, which carry the judges' names for
-- the acrobatic register.
CREATE TABLE wGaraRegistro (
    RegCategoria TEXT COLLATE NOCASE,
    RegSpecialita TEXT COLLATE NOCASE,
    RegSocieta TEXT COLLATE NOCASE,
    RegNome TEXT COLLATE NOCASE,
    RegCatCod TEXT COLLATE NOCASE,
    RegSpeCod TEXT COLLATE NOCASE,
    RegTeam TEXT COLLATE NOCASE,
    RegGiudiceA TEXT COLLATE NOCASE,
    RegGiudiceB TEXT COLLATE NOCASE
);

-- Report table of the "ACROBAT" competition register: one row per team entry and specialty.
-- Order: as its insert names the columns.
CREATE TABLE wGaraRegisAcro (
    RegAcCategoria TEXT COLLATE NOCASE,
    RegAcSpecialita TEXT COLLATE NOCASE,
    RegAcSocieta TEXT COLLATE NOCASE,
    RegAcTeam TEXT COLLATE NOCASE,
    RegAcGiudiceA TEXT COLLATE NOCASE,
    RegAcGiudiceB TEXT COLLATE NOCASE
);

-- Saved column widths (twips) of a grid, one row per grid named after its form; ColNN is column NN,
-- Null when never stored.
CREATE TABLE wLayOutCol (
    Griglia TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Col00 INTEGER, Col01 INTEGER, Col02 INTEGER, Col03 INTEGER, Col04 INTEGER,
    Col05 INTEGER, Col06 INTEGER, Col07 INTEGER, Col08 INTEGER, Col09 INTEGER,
    Col10 INTEGER, Col11 INTEGER, Col12 INTEGER, Col13 INTEGER, Col14 INTEGER,
    Col15 INTEGER, Col16 INTEGER, Col17 INTEGER, Col18 INTEGER, Col19 INTEGER,
    Col20 INTEGER, Col21 INTEGER, Col22 INTEGER, Col23 INTEGER, Col24 INTEGER,
    Col25 INTEGER, Col26 INTEGER, Col27 INTEGER, Col28 INTEGER, Col29 INTEGER,
    Col30 INTEGER, Col31 INTEGER, Col32 INTEGER, Col33 INTEGER, Col34 INTEGER,
    Col35 INTEGER, Col36 INTEGER, Col37 INTEGER, Col38 INTEGER, Col39 INTEGER,
    Col40 INTEGER, Col41 INTEGER, Col42 INTEGER, Col43 INTEGER, Col44 INTEGER,
    Col45 INTEGER, Col46 INTEGER, Col47 INTEGER, Col48 INTEGER, Col49 INTEGER,
    Col50 INTEGER, Col51 INTEGER, Col52 INTEGER, Col53 INTEGER, Col54 INTEGER,
    Col55 INTEGER, Col56 INTEGER, Col57 INTEGER, Col58 INTEGER, Col59 INTEGER,
    Col60 INTEGER, Col61 INTEGER, Col62 INTEGER, Col63 INTEGER, Col64 INTEGER,
    Col65 INTEGER, Col66 INTEGER, Col67 INTEGER, Col68 INTEGER, Col69 INTEGER,
    Col70 INTEGER, Col71 INTEGER, Col72 INTEGER, Col73 INTEGER, Col74 INTEGER,
    Col75 INTEGER, Col76 INTEGER, Col77 INTEGER, Col78 INTEGER, Col79 INTEGER,
    Col80 INTEGER, Col81 INTEGER, Col82 INTEGER, Col83 INTEGER, Col84 INTEGER,
    Col85 INTEGER, Col86 INTEGER, Col87 INTEGER, Col88 INTEGER, Col89 INTEGER,
    Col90 INTEGER, Col91 INTEGER, Col92 INTEGER, Col93 INTEGER, Col94 INTEGER,
    Col95 INTEGER, Col96 INTEGER, Col97 INTEGER, Col98 INTEGER, Col99 INTEGER
);

-- The 16 custom colours of the colour dialog as 64 bytes: colour k holds red, green, blue and a 0 byte
-- at ColInd 4k .. 4k+3. All 64 rows ship with the database; the program only reads and updates them.
CREATE TABLE Colori (
    ColInd INTEGER NOT NULL PRIMARY KEY CHECK (ColInd BETWEEN 0 AND 63),
    ColRgb INTEGER NOT NULL DEFAULT 0 CHECK (ColRgb BETWEEN 0 AND 255)
);

-- ===== Rankings =====

-- General ranking of the active competition: one row per athlete (acrobatic team entry), total and the
-- score of each of up to nine specialties; -0.01 marks a specialty without a score. The pairs follow
-- the order in which the ranking build names them.
CREATE TABLE ClassificaGen (
    ClgGara INTEGER,
    ClgCatCod TEXT COLLATE NOCASE CHECK (length(ClgCatCod) <= 3),
    ClgCategoria TEXT COLLATE NOCASE,
    ClgTessera TEXT COLLATE NOCASE,
    ClgNominativo TEXT COLLATE NOCASE,
    ClgData REAL,
    ClgGiorni3 REAL,
    ClgGiorni4 REAL,
    ClgSocieta TEXT COLLATE NOCASE,
    ClgPunteggio REAL,
    ClgSpeCod1 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod1) <= 3), ClgSpePunt1 REAL,
    ClgSpeCod2 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod2) <= 3), ClgSpePunt2 REAL,
    ClgSpeCod3 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod3) <= 3), ClgSpePunt3 REAL,
    ClgSpeCod4 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod4) <= 3), ClgSpePunt4 REAL,
    ClgSpeCod5 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod5) <= 3), ClgSpePunt5 REAL,
    ClgSpeCod6 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod6) <= 3), ClgSpePunt6 REAL,
    ClgSpeCod7 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod7) <= 3), ClgSpePunt7 REAL,
    ClgSpeCod8 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod8) <= 3), ClgSpePunt8 REAL,
    ClgSpeCod9 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod9) <= 3), ClgSpePunt9 REAL
);

-- Team general ranking, kept per competition (the regional team ranking is built from it); the columns
-- of ClassificaGen. ClgGiorni3 and ClgGiorni4 are mean birth dates of the first three and four members.
CREATE TABLE ClassificaGenTeam (
    ClgGara INTEGER,
    ClgCatCod TEXT COLLATE NOCASE CHECK (length(ClgCatCod) <= 3),
    ClgCategoria TEXT COLLATE NOCASE,
    ClgTessera TEXT COLLATE NOCASE,
    ClgNominativo TEXT COLLATE NOCASE,
    ClgData REAL,
    ClgGiorni3 REAL,
    ClgGiorni4 REAL,
    ClgSocieta TEXT COLLATE NOCASE,
    ClgPunteggio REAL,
    ClgSpeCod1 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod1) <= 3), ClgSpePunt1 REAL,
    ClgSpeCod2 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod2) <= 3), ClgSpePunt2 REAL,
    ClgSpeCod3 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod3) <= 3), ClgSpePunt3 REAL,
    ClgSpeCod4 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod4) <= 3), ClgSpePunt4 REAL,
    ClgSpeCod5 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod5) <= 3), ClgSpePunt5 REAL,
    ClgSpeCod6 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod6) <= 3), ClgSpePunt6 REAL,
    ClgSpeCod7 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod7) <= 3), ClgSpePunt7 REAL,
    ClgSpeCod8 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod8) <= 3), ClgSpePunt8 REAL,
    ClgSpeCod9 TEXT COLLATE NOCASE CHECK (length(ClgSpeCod9) <= 3), ClgSpePunt9 REAL
);

-- Team specialty rows of the active competition: one row per team and specialty (ClgNominativo holds
-- the specialty); member pairs hold card and score, best first. Order: as the build's insert names the
-- columns.
CREATE TABLE ClassificaSpe (
    ClgGara INTEGER,
    ClgCatCod TEXT COLLATE NOCASE CHECK (length(ClgCatCod) <= 3),
    ClgCategoria TEXT COLLATE NOCASE,
    ClgTessera TEXT COLLATE NOCASE,
    ClgNominativo TEXT COLLATE NOCASE,
    ClgSocieta TEXT COLLATE NOCASE,
    ClgPunteggio REAL,
    ClgSpeCod1 TEXT COLLATE NOCASE, ClgSpePunt1 REAL,
    ClgSpeCod2 TEXT COLLATE NOCASE, ClgSpePunt2 REAL,
    ClgSpeCod3 TEXT COLLATE NOCASE, ClgSpePunt3 REAL,
    ClgSpeCod4 TEXT COLLATE NOCASE, ClgSpePunt4 REAL,
    ClgSpeCod5 TEXT COLLATE NOCASE, ClgSpePunt5 REAL,
    ClgSpeCod6 TEXT COLLATE NOCASE, ClgSpePunt6 REAL,
    ClgSpeCod7 TEXT COLLATE NOCASE, ClgSpePunt7 REAL,
    ClgSpeCod8 TEXT COLLATE NOCASE, ClgSpePunt8 REAL,
    ClgSpeCod9 TEXT COLLATE NOCASE, ClgSpePunt9 REAL
);

-- Regional (season) ranking of the active programme and season, rebuilt whole: per athlete (or team)
-- and category the total of each of up to four competitions, the score of each of up to nine
-- specialties in each competition, the season total of each specialty and the season total.
-- The order follows the column list of the build's insert (written by name); appended after
-- ClrTotale, the programme and season the rows belong to and the code of each specialty column.
CREATE TABLE ClassificaReg (
    ClrCatCod TEXT COLLATE NOCASE,
    ClrCategoria TEXT COLLATE NOCASE,
    ClrTessera TEXT COLLATE NOCASE,
    ClrNominativo TEXT COLLATE NOCASE,
    ClrData REAL,
    ClrSocieta TEXT COLLATE NOCASE,
    ClrPunteggio_1 REAL, ClrSpePunt1_1 REAL, ClrSpePunt2_1 REAL, ClrSpePunt3_1 REAL, ClrSpePunt4_1 REAL,
    ClrSpePunt5_1 REAL, ClrSpePunt6_1 REAL, ClrSpePunt7_1 REAL, ClrSpePunt8_1 REAL, ClrSpePunt9_1 REAL,
    ClrPunteggio_2 REAL, ClrSpePunt1_2 REAL, ClrSpePunt2_2 REAL, ClrSpePunt3_2 REAL, ClrSpePunt4_2 REAL,
    ClrSpePunt5_2 REAL, ClrSpePunt6_2 REAL, ClrSpePunt7_2 REAL, ClrSpePunt8_2 REAL, ClrSpePunt9_2 REAL,
    ClrPunteggio_3 REAL, ClrSpePunt1_3 REAL, ClrSpePunt2_3 REAL, ClrSpePunt3_3 REAL, ClrSpePunt4_3 REAL,
    ClrSpePunt5_3 REAL, ClrSpePunt6_3 REAL, ClrSpePunt7_3 REAL, ClrSpePunt8_3 REAL, ClrSpePunt9_3 REAL,
    ClrPunteggio_4 REAL, ClrSpePunt1_4 REAL, ClrSpePunt2_4 REAL, ClrSpePunt3_4 REAL, ClrSpePunt4_4 REAL,
    ClrSpePunt5_4 REAL, ClrSpePunt6_4 REAL, ClrSpePunt7_4 REAL, ClrSpePunt8_4 REAL, ClrSpePunt9_4 REAL,
    ClrTotSpe1 REAL, ClrTotSpe2 REAL, ClrTotSpe3 REAL, ClrTotSpe4 REAL, ClrTotSpe5 REAL,
    ClrTotSpe6 REAL, ClrTotSpe7 REAL, ClrTotSpe8 REAL, ClrTotSpe9 REAL,
    ClrTotale REAL,
    ClrProgramma TEXT COLLATE NOCASE,
    ClrAnno INTEGER,
    ClrSpeCod1 TEXT COLLATE NOCASE, ClrSpeCod2 TEXT COLLATE NOCASE, ClrSpeCod3 TEXT COLLATE NOCASE,
    ClrSpeCod4 TEXT COLLATE NOCASE, ClrSpeCod5 TEXT COLLATE NOCASE, ClrSpeCod6 TEXT COLLATE NOCASE,
    ClrSpeCod7 TEXT COLLATE NOCASE, ClrSpeCod8 TEXT COLLATE NOCASE, ClrSpeCod9 TEXT COLLATE NOCASE
);

-- Regional per-competition placings: emptied with ClassificaReg by every individual regional build and
-- otherwise neither written nor read. Its own columns are named nowhere: it keeps those of
-- ClassificaReg, whose name it extends.
CREATE TABLE ClassificaRegCl (
    ClrCatCod TEXT COLLATE NOCASE,
    ClrCategoria TEXT COLLATE NOCASE,
    ClrTessera TEXT COLLATE NOCASE,
    ClrNominativo TEXT COLLATE NOCASE,
    ClrData REAL,
    ClrSocieta TEXT COLLATE NOCASE,
    ClrPunteggio_1 REAL, ClrSpePunt1_1 REAL, ClrSpePunt2_1 REAL, ClrSpePunt3_1 REAL, ClrSpePunt4_1 REAL,
    ClrSpePunt5_1 REAL, ClrSpePunt6_1 REAL, ClrSpePunt7_1 REAL, ClrSpePunt8_1 REAL, ClrSpePunt9_1 REAL,
    ClrPunteggio_2 REAL, ClrSpePunt1_2 REAL, ClrSpePunt2_2 REAL, ClrSpePunt3_2 REAL, ClrSpePunt4_2 REAL,
    ClrSpePunt5_2 REAL, ClrSpePunt6_2 REAL, ClrSpePunt7_2 REAL, ClrSpePunt8_2 REAL, ClrSpePunt9_2 REAL,
    ClrPunteggio_3 REAL, ClrSpePunt1_3 REAL, ClrSpePunt2_3 REAL, ClrSpePunt3_3 REAL, ClrSpePunt4_3 REAL,
    ClrSpePunt5_3 REAL, ClrSpePunt6_3 REAL, ClrSpePunt7_3 REAL, ClrSpePunt8_3 REAL, ClrSpePunt9_3 REAL,
    ClrPunteggio_4 REAL, ClrSpePunt1_4 REAL, ClrSpePunt2_4 REAL, ClrSpePunt3_4 REAL, ClrSpePunt4_4 REAL,
    ClrSpePunt5_4 REAL, ClrSpePunt6_4 REAL, ClrSpePunt7_4 REAL, ClrSpePunt8_4 REAL, ClrSpePunt9_4 REAL,
    ClrTotSpe1 REAL, ClrTotSpe2 REAL, ClrTotSpe3 REAL, ClrTotSpe4 REAL, ClrTotSpe5 REAL,
    ClrTotSpe6 REAL, ClrTotSpe7 REAL, ClrTotSpe8 REAL, ClrTotSpe9 REAL,
    ClrTotale REAL,
    ClrProgramma TEXT COLLATE NOCASE,
    ClrAnno INTEGER,
    ClrSpeCod1 TEXT COLLATE NOCASE, ClrSpeCod2 TEXT COLLATE NOCASE, ClrSpeCod3 TEXT COLLATE NOCASE,
    ClrSpeCod4 TEXT COLLATE NOCASE, ClrSpeCod5 TEXT COLLATE NOCASE, ClrSpeCod6 TEXT COLLATE NOCASE,
    ClrSpeCod7 TEXT COLLATE NOCASE, ClrSpeCod8 TEXT COLLATE NOCASE, ClrSpeCod9 TEXT COLLATE NOCASE
);

-- ===== Print tables of the rankings (the report templates read them with wGaraAttiva) =====

-- Print table of the general ranking: one row per printed grid row. Scores are written as the grid shows
-- them (text); team programmes write the mean birth dates as "dd/mm/yyyy" text in wCgGiorni3/4.
-- Order: as the print's insert names the columns, the two team columns after wCgData.
CREATE TABLE zClassificaGen (
    wCgPrg INTEGER,
    wCgCategoria TEXT COLLATE NOCASE,
    wCgTessera TEXT COLLATE NOCASE,
    wCgNominativo TEXT COLLATE NOCASE,
    wCgData INTEGER,
    wCgGiorni3 TEXT COLLATE NOCASE,
    wCgGiorni4 TEXT COLLATE NOCASE,
    wCgSocieta TEXT COLLATE NOCASE,
    wCgPunteggio TEXT COLLATE NOCASE,
    wCgSpePunt1 TEXT COLLATE NOCASE, wCgSpePunt2 TEXT COLLATE NOCASE, wCgSpePunt3 TEXT COLLATE NOCASE,
    wCgSpePunt4 TEXT COLLATE NOCASE, wCgSpePunt5 TEXT COLLATE NOCASE,
    wCgSpePunt6 TEXT COLLATE NOCASE, wCgSpePunt7 TEXT COLLATE NOCASE, wCgSpePunt8 TEXT COLLATE NOCASE,
    wCgSpePunt9 TEXT COLLATE NOCASE
);

-- Print table of the team detail of the general ranking: one row per team member, with the team's
-- values and, per specialty, the team total, code, description and the member's score text.
-- Order: as the print's insert names the columns.
CREATE TABLE zClassifGenTeam (
    wCategoria TEXT COLLATE NOCASE,
    wProgr TEXT COLLATE NOCASE,
    wSocieta TEXT COLLATE NOCASE,
    wTeam TEXT COLLATE NOCASE,
    wGiorni3 TEXT COLLATE NOCASE,
    wPunteggio TEXT COLLATE NOCASE,
    wNome TEXT COLLATE NOCASE,
    wSpeTot1 TEXT COLLATE NOCASE, wSpeCod1 TEXT COLLATE NOCASE, wSpeDes1 TEXT COLLATE NOCASE,
    wSpePnt1 TEXT COLLATE NOCASE,
    wSpeTot2 TEXT COLLATE NOCASE, wSpeCod2 TEXT COLLATE NOCASE, wSpeDes2 TEXT COLLATE NOCASE,
    wSpePnt2 TEXT COLLATE NOCASE,
    wSpeTot3 TEXT COLLATE NOCASE, wSpeCod3 TEXT COLLATE NOCASE, wSpeDes3 TEXT COLLATE NOCASE,
    wSpePnt3 TEXT COLLATE NOCASE,
    wSpeTot4 TEXT COLLATE NOCASE, wSpeCod4 TEXT COLLATE NOCASE, wSpeDes4 TEXT COLLATE NOCASE,
    wSpePnt4 TEXT COLLATE NOCASE,
    wSpeTot5 TEXT COLLATE NOCASE, wSpeCod5 TEXT COLLATE NOCASE, wSpeDes5 TEXT COLLATE NOCASE,
    wSpePnt5 TEXT COLLATE NOCASE,
    wSpeTot6 TEXT COLLATE NOCASE, wSpeCod6 TEXT COLLATE NOCASE, wSpeDes6 TEXT COLLATE NOCASE,
    wSpePnt6 TEXT COLLATE NOCASE,
    wSpeTot7 TEXT COLLATE NOCASE, wSpeCod7 TEXT COLLATE NOCASE, wSpeDes7 TEXT COLLATE NOCASE,
    wSpePnt7 TEXT COLLATE NOCASE,
    wSpeTot8 TEXT COLLATE NOCASE, wSpeCod8 TEXT COLLATE NOCASE, wSpeDes8 TEXT COLLATE NOCASE,
    wSpePnt8 TEXT COLLATE NOCASE,
    wSpeTot9 TEXT COLLATE NOCASE, wSpeCod9 TEXT COLLATE NOCASE, wSpeDes9 TEXT COLLATE NOCASE,
    wSpePnt9 TEXT COLLATE NOCASE
);

-- Print table of the specialty ranking: one row per printed grid row; wCsData is a day serial.
CREATE TABLE zClassificaSpe (
    wCsPrg INTEGER,
    wCsCategoria TEXT COLLATE NOCASE,
    wCsSpecialita TEXT COLLATE NOCASE,
    wCsTessera TEXT COLLATE NOCASE,
    wCsNominativo TEXT COLLATE NOCASE,
    wCsData INTEGER,
    wCsSocieta TEXT COLLATE NOCASE,
    wCsPunteggio TEXT COLLATE NOCASE
);

-- Print table of the team specialty ranking: one row per team and specialty, member names and score
-- texts per place. Order: as the print's insert names the columns.
CREATE TABLE zClassificaSpeTeam (
    zClCategoria TEXT COLLATE NOCASE,
    zClSpecialita TEXT COLLATE NOCASE,
    zClSocieta TEXT COLLATE NOCASE,
    zClTeam TEXT COLLATE NOCASE,
    zClPunteggio TEXT COLLATE NOCASE,
    zClSpeNom1 TEXT COLLATE NOCASE, zClSpePunt1 TEXT COLLATE NOCASE,
    zClSpeNom2 TEXT COLLATE NOCASE, zClSpePunt2 TEXT COLLATE NOCASE,
    zClSpeNom3 TEXT COLLATE NOCASE, zClSpePunt3 TEXT COLLATE NOCASE,
    zClSpeNom4 TEXT COLLATE NOCASE, zClSpePunt4 TEXT COLLATE NOCASE,
    zClSpeNom5 TEXT COLLATE NOCASE, zClSpePunt5 TEXT COLLATE NOCASE,
    zClSpeNom6 TEXT COLLATE NOCASE, zClSpePunt6 TEXT COLLATE NOCASE,
    zClSpeNom7 TEXT COLLATE NOCASE, zClSpePunt7 TEXT COLLATE NOCASE,
    zClSpeNom8 TEXT COLLATE NOCASE, zClSpePunt8 TEXT COLLATE NOCASE,
    zClSpeNom9 TEXT COLLATE NOCASE, zClSpePunt9 TEXT COLLATE NOCASE
);

-- Print table of the regional rankings: one row per printed grid row, values as the grid shows them.
-- The general print fills the specialty codes, competition totals and per-competition scores; the
-- specialty print fills ClrSpecialita and the competition totals. Order: the general print's insert,
-- with ClrSpecialita after ClrTotale where the specialty print names it.
CREATE TABLE zClassificaReg (
    ClrProgr INTEGER,
    ClrCategoria TEXT COLLATE NOCASE,
    ClrTessera TEXT COLLATE NOCASE,
    ClrSocieta TEXT COLLATE NOCASE,
    ClrNominativo TEXT COLLATE NOCASE,
    ClrData TEXT COLLATE NOCASE,
    ClrTotale TEXT COLLATE NOCASE,
    ClrSpecialita TEXT COLLATE NOCASE,
    ClrSpeCod1 TEXT COLLATE NOCASE, ClrSpeCod2 TEXT COLLATE NOCASE, ClrSpeCod3 TEXT COLLATE NOCASE,
    ClrSpeCod4 TEXT COLLATE NOCASE, ClrSpeCod5 TEXT COLLATE NOCASE,
    ClrSpeCod6 TEXT COLLATE NOCASE, ClrSpeCod7 TEXT COLLATE NOCASE, ClrSpeCod8 TEXT COLLATE NOCASE,
    ClrSpeCod9 TEXT COLLATE NOCASE,
    ClrTotGara1 TEXT COLLATE NOCASE, ClrTotGara2 TEXT COLLATE NOCASE, ClrTotGara3 TEXT COLLATE NOCASE,
    ClrTotGara4 TEXT COLLATE NOCASE,
    ClrSpePunt1_1 TEXT COLLATE NOCASE, ClrSpePunt2_1 TEXT COLLATE NOCASE, ClrSpePunt3_1 TEXT COLLATE NOCASE,
    ClrSpePunt4_1 TEXT COLLATE NOCASE, ClrSpePunt5_1 TEXT COLLATE NOCASE,
    ClrSpePunt6_1 TEXT COLLATE NOCASE, ClrSpePunt7_1 TEXT COLLATE NOCASE, ClrSpePunt8_1 TEXT COLLATE NOCASE,
    ClrSpePunt9_1 TEXT COLLATE NOCASE,
    ClrSpePunt1_2 TEXT COLLATE NOCASE, ClrSpePunt2_2 TEXT COLLATE NOCASE, ClrSpePunt3_2 TEXT COLLATE NOCASE,
    ClrSpePunt4_2 TEXT COLLATE NOCASE, ClrSpePunt5_2 TEXT COLLATE NOCASE,
    ClrSpePunt6_2 TEXT COLLATE NOCASE, ClrSpePunt7_2 TEXT COLLATE NOCASE, ClrSpePunt8_2 TEXT COLLATE NOCASE,
    ClrSpePunt9_2 TEXT COLLATE NOCASE,
    ClrSpePunt1_3 TEXT COLLATE NOCASE, ClrSpePunt2_3 TEXT COLLATE NOCASE, ClrSpePunt3_3 TEXT COLLATE NOCASE,
    ClrSpePunt4_3 TEXT COLLATE NOCASE, ClrSpePunt5_3 TEXT COLLATE NOCASE,
    ClrSpePunt6_3 TEXT COLLATE NOCASE, ClrSpePunt7_3 TEXT COLLATE NOCASE, ClrSpePunt8_3 TEXT COLLATE NOCASE,
    ClrSpePunt9_3 TEXT COLLATE NOCASE,
    ClrSpePunt1_4 TEXT COLLATE NOCASE, ClrSpePunt2_4 TEXT COLLATE NOCASE, ClrSpePunt3_4 TEXT COLLATE NOCASE,
    ClrSpePunt4_4 TEXT COLLATE NOCASE, ClrSpePunt5_4 TEXT COLLATE NOCASE,
    ClrSpePunt6_4 TEXT COLLATE NOCASE, ClrSpePunt7_4 TEXT COLLATE NOCASE, ClrSpePunt8_4 TEXT COLLATE NOCASE,
    ClrSpePunt9_4 TEXT COLLATE NOCASE
);

-- ===== Registration forms and text exchange =====

-- Column layouts of the registration-workbook import: sheet columns counted from 1, 0 = not used.
-- The program inserts the default layout "INDIVIDUALE" when the table is empty; a blank name is refused.
CREATE TABLE xImpIscrizioni (
    IxCodice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (trim(IxCodice) <> ''),
    IxPrimaRiga INTEGER,
    IxColErr INTEGER,
    IxSquadra INTEGER,
    IxTessera INTEGER,
    IxSocieta INTEGER,
    IxNome INTEGER,
    IxCategoria INTEGER,
    IxDataNasc INTEGER,
    IxLivello INTEGER,
    IxFoglio TEXT COLLATE NOCASE
);

-- Parameter sets of the text import ("I") and export ("E"). ImpSeparatore: ";", "|" or "T" (tab).
CREATE TABLE xImpBase (
    ImpCodAuto INTEGER PRIMARY KEY AUTOINCREMENT,
    ImpTipo TEXT COLLATE NOCASE,
    ImpCodice TEXT COLLATE NOCASE,
    ImpTabella TEXT COLLATE NOCASE,
    ImpFileExt TEXT COLLATE NOCASE,
    ImpSeparatore TEXT COLLATE NOCASE CHECK (length(ImpSeparatore) <= 1),
    ImpRigheTesta INTEGER
);

-- Column order of a text-exchange set: ImpCodice is the set's ImpCodAuto, ImpOrdine the file column from 1.
CREATE TABLE xImpCampi (
    ImpCodice INTEGER,
    ImpOrdine INTEGER,
    ImpCampo TEXT COLLATE NOCASE
);

-- ===== Data that comes with the database =====

-- Default custom colours (red, green, blue, 0 for each of the 16).
INSERT INTO Colori (ColInd, ColRgb) VALUES
    (0, 255), (1, 255), (2, 255), (3, 0),  -- white
    (4, 255), (5, 255), (6, 192), (7, 0),  -- pale yellow
    (8, 255), (9, 224), (10, 192), (11, 0),  -- peach
    (12, 255), (13, 192), (14, 192), (15, 0),  -- pale red
    (16, 255), (17, 192), (18, 224), (19, 0),  -- pink
    (20, 224), (21, 192), (22, 255), (23, 0),  -- lilac
    (24, 192), (25, 192), (26, 255), (27, 0),  -- periwinkle
    (28, 192), (29, 224), (30, 255), (31, 0),  -- sky blue
    (32, 192), (33, 255), (34, 255), (35, 0),  -- pale cyan
    (36, 192), (37, 255), (38, 224), (39, 0),  -- aquamarine
    (40, 192), (41, 255), (42, 192), (43, 0),  -- pale green
    (44, 224), (45, 255), (46, 192), (47, 0),  -- pale lime
    (48, 255), (49, 208), (50, 128), (51, 0),  -- light orange
    (52, 255), (53, 160), (54, 160), (55, 0),  -- salmon
    (56, 128), (57, 176), (58, 255), (59, 0),  -- cornflower
    (60, 224), (61, 224), (62, 224), (63, 0);  -- light grey

COMMIT;
