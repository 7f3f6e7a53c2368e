#pragma once
// The table exchange screen: exports a table to a delimited text file or imports one from
// it, described by a named parameter set (table, file, separator, header lines, the file's
// columns in order). The mode, "I" import or "E" export, comes from the menu through
// Ingressi().GesImEx.plExpImp and holds until the screen closes. The sets and the mapping
// rules are in ParametriScambio.h and MappaturaScambio.h, the runs in ScambioTesto.h.
#include "foundations/Modulo.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brelta {

class Griglia;

class GesImEx : public Modulo {
    Q_OBJECT
public:
    explicit GesImEx(QWidget* parent = nullptr);

    static void setPlExpImp(const QString& modo);
    static QString plExpImp();

    // The screen's operations.
    void AzzeraPannello();
    void ElencaParametriArchivio();
    void CaricaParametriArchivio();
    void CaricaCampiArchivio(qint64 chiave);
    void ImpostaAzione();
    void AggiungiCampo(int riga);
    void ScegliFileArchivio();

    // The mapping rows as FlxGrdExt shows them (row 1 to the last).
    QStringList mappatura() const { return mappatura_; }
    int numeroCampi() const { return numeroCampi_; }

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    enum class StatoInsieme { Nessuno, Noto, Nuovo };

    void sceltaTabella();
    void mostraMappatura();
    void mostraPossibili();
    void aggiornaEsegui();
    void conferma();
    void elimina();
    void annulla();
    void esegui();
    void dopoScrittura();
    void inizioTrascinamento(double x, double y);
    void movimentoTrascinamento(double x, double y);
    void fineTrascinamento(double x, double y);
    bool dentroMappatura(double x, double y) const;
    int rigaDiRilascio(double y) const;
    void aiuto(const QString& testo);

    QString modo_;
    QString suffisso_;
    StatoInsieme stato_ = StatoInsieme::Nessuno;
    qint64 chiave_ = 0;
    bool occupato_ = false;
    QString tabellaUltima_;
    int numeroCampi_ = 0;
    QStringList possibili_;
    QStringList mappatura_;
    bool trascina_ = false;
    int rigaTrascinata_ = 0;
    QString testoTrascinato_;
    qint32 larghezzaMinima_ = 6300;
    qint32 altezzaMinima_ = 6800;

    QLabel* lbAzione_ = nullptr;
    QPushButton* Command1_[4] = {};
    QLabel* lbDBbase_ = nullptr;
    QLabel* lbTitolo_ = nullptr;
    QComboBox* cbParam_ = nullptr;
    QComboBox* cbTabelle_ = nullptr;
    QPushButton* cmdViewExt_ = nullptr;
    QLabel* lbFileExt_ = nullptr;
    QLabel* etichettaFile_ = nullptr;
    QComboBox* cbCrtSep_ = nullptr;
    QLineEdit* txtRig_ = nullptr;
    QWidget* Picture1_ = nullptr;
    QLabel* lbHelp_ = nullptr;
    QFrame* Frame1_ = nullptr;
    Griglia* FlxGrdLoc_ = nullptr;
    QPushButton* cmdMoveAll_ = nullptr;
    Griglia* FlxGrdExt_ = nullptr;
    QPushButton* cmdEsegui_ = nullptr;
    QLabel* lbDrag_ = nullptr;
};

// The quick inserts of the athletes' import as the dialogs InsSocieta and InsCateg, shown
// modally; RegistraScambio installs them.
void InstallaInserimentiRapidiForm();

} // namespace brelta
