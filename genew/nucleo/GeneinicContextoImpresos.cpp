// The print-format maintenance opened in context from a listing's format box.
#include "genew/nucleo/GeneinicContextoImpresos.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/modulo/Genemodu.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

QString ModoContextoImpresos;

void AbrirImpresosEnContexto(QWidget *FormatoImpreso)
{
    QString codigo;
    if (auto *lista = qobject_cast<TDBLookupComboBox *>(FormatoImpreso)) codigo = lista->KeyValue().toString();
    else if (auto *combo = qobject_cast<QComboBox *>(FormatoImpreso)) codigo = combo->currentText();
    ModoContextoImpresos = QStringLiteral("Contexto");
    QPointer<QWidget> forma;
    try {
        forma = geneinic::Servicio(ServiciosModuloDatos().llamarPrograma, "LlamarPrograma")(
            QStringLiteral("TfGENEIMPR"), QStringLiteral("fGENEIMPR"), QString());
    } catch (...) {
        ModoContextoImpresos.clear();
        throw;
    }
    if (forma) {
        QMetaObject::invokeMethod(forma, "LocalizarImpreso", Q_ARG(QString, codigo));
        auto *f = qobject_cast<TForm *>(forma.data());
        // A maintenance window the user had open already is only brought forward; it stays.
        if (f && f->FormStyle() != TFormStyle::fsMDIChild) {
            // The window was shown on creation; shown again it takes the modality.
            f->hide();
            f->ShowModal();
            delete forma.data();
        }
    }
    ModoContextoImpresos.clear();
}
