#pragma once
// The preview window of a print run: one page at a time with zoom (full size, page width,
// whole page, 50 %, 75 %), page navigation, print on the program's current printer and
// export to a PDF file. It opens where the preview layout ([STAMPA] PREVIEW) puts it.
#include "printing/report/Impaginazione.h"
#include "foundations/Modulo.h"
#include "stampanti/InterfacciaStampanti.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace brelta {

class AnteprimaReport : public Modulo {
    Q_OBJECT
public:
    using DialogoStampa = std::function<bool(StampanteAperta&, const QString&)>;

    AnteprimaReport(report::DocumentoImpaginato doc, const QString& titolo, QWidget* parent = nullptr);

    // The print dialog shown before printing on a platform printer; none prints at once.
    void impostaDialogoStampa(DialogoStampa dialogo) { dialogo_ = std::move(dialogo); }

    int pagina() const { return pagina_; }   // 0-based
    void vaiAPagina(int pagina);
    void impostaZoom(int zoom);               // 0..4 as ZoomAnteprima
    // The resolution the page is drawn at now, dots per inch.
    double risoluzione() const;
    void stampa();
    void esportaPdf();

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void ridisegna();

    report::DocumentoImpaginato doc_;
    DialogoStampa dialogo_;
    int pagina_ = 0;
    int zoom_ = 0;
    QComboBox* cmbZoom_ = nullptr;
    QLabel* lbPagina_ = nullptr;
    QLabel* lbImmagine_ = nullptr;
    QScrollArea* area_ = nullptr;
    QPushButton* cmdPrima_ = nullptr;
    QPushButton* cmdPrecedente_ = nullptr;
    QPushButton* cmdSuccessiva_ = nullptr;
    QPushButton* cmdUltima_ = nullptr;
};

} // namespace brelta
