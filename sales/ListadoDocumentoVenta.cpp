// What the sales document listings share: formats, lot control, status bar, print list.
#include "sales/ListadoDocumentoVenta.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/StatusBar.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace listadoventa {

namespace {
const QString kSentenciaFormatos = QStringLiteral("SELECT Codigo, Descripcion, TipoDocumento FROM IMPRESO ");

QString FiltroDosTipos(const QString &Tipo, const QString &TipoEMail)
{
    return QStringLiteral("  WHERE TipoDocumento = ") + Entrecomillar(Tipo) + QStringLiteral("     OR TipoDocumento = ")
           + Entrecomillar(TipoEMail);
}
} // namespace

void CargarFormatos(TKRMQuery *Impreso, const QString &TipoPreset, const QString &Tipo, const QString &TipoEMail)
{
    Impreso->Close();
    Impreso->SetSQLText(kSentenciaFormatos
                        + (TipoPreset.isEmpty() ? FiltroDosTipos(Tipo, TipoEMail)
                                                : QStringLiteral("  WHERE TipoDocumento = ") + Entrecomillar(TipoPreset))
                        + QStringLiteral("  ORDER BY Codigo"));
    const bool abierta = TModuloDatos::EjecutarQuery(Impreso, QStringLiteral("Open"));
    if (!abierta || TModuloDatos::EsTablaVacia(Impreso)) {
        Impreso->Close();
        Impreso->SetSQLText(kSentenciaFormatos + FiltroDosTipos(Tipo, TipoEMail) + QStringLiteral("  ORDER BY Descripcion"));
        TModuloDatos::EjecutarQuery(Impreso, QStringLiteral("Open"));
    }
    if (Impreso->Active()) Impreso->First();
}

void ElegirFormato(TDBLookupComboBox *Formato, TKRMQuery *Impreso, const QString &CodigoPreset)
{
    if (!CodigoPreset.isEmpty())
        Formato->SetKeyValue(CodigoPreset);
    else if (Impreso->Active() && !TModuloDatos::EsTablaVacia(Impreso))
        Formato->SetKeyValue(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString());
    else
        Formato->SetKeyValue(QVariant());
}

QString FormatoElegido(const TDBLookupComboBox *Formato)
{
    const QVariant codigo = Formato->KeyValue();
    if (!codigo.isValid() || codigo.isNull() || !codigo.canConvert<QString>()) return QString();
    return codigo.toString();
}

bool ControlNumeroLote()
{
    bool fallida = false;
    QString valor;
    try {
        valor = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ControlNumeroLote FROM PARAALMA"), QString(),
                                                   QStringLiteral("Silenciosa"), fallida);
    } catch (const std::exception &) {
        return false;
    }
    return !fallida && valor.trimmed() == QLatin1String("SI");
}

void MostrarEstado(TStatusBar *Barra, const QString &Texto)
{
    try {
        if (fGENEINIC) fGENEINIC->MensajeStatusBar(Barra, Texto, {}, QString());
        else Barra->SetSimpleText(Texto);
        Barra->repaint();
        QCoreApplication::processEvents();
    } catch (const std::exception &) {
    }
}

QStringList LineasListaImpresion(const QString &Texto)
{
    QStringList lineas;
    for (const QString &linea : Texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString t = linea.trimmed();
        if (!t.isEmpty()) lineas << t;
    }
    return lineas;
}

void EjecutarListado(QObject *Forma, TfGENELIMP *&Motor, const TEjecucionListado &Ejecucion)
{
    CursorEspera reloj;
    // The engine outlives the error handling, whose message shows over it; freed at the end.
    std::unique_ptr<TfGENELIMP> motor;
    try {
        PrevisualizarImpreso = Ejecucion.Previsualizar;
        if (!Ejecucion.CodigoImpreso.isEmpty()) CodigoImpresoActual = Ejecucion.CodigoImpreso;
        SinDialogosImpresion = ImprimirDirectamente;
        MarcaAguaImpreso = Ejecucion.MarcaAgua;
        motor = std::make_unique<TfGENELIMP>(QCoreApplication::instance());
        Motor = motor.get();
        for (const QString &boton : Ejecucion.BotonesApagados)
            if (auto *b = motor->findChild<QWidget *>(boton)) b->setEnabled(false);
        Ejecucion.CrearTablas();
        motor->ImpresoraIncondicional = Ejecucion.Impresora;
        motor->LTemporal->SetIndexFieldNames(Ejecucion.Clave + QStringLiteral(";Linea;LineaMemo"));
        motor->LTemporal->SetMasterFields(Ejecucion.Clave);
        if (Ejecucion.CrearFilas()) motor->ImprimirDocumento();
    } catch (const std::exception &e) {
        if (fGENEINIC) fGENEINIC->GestionExcepciones(Forma, e);
        else MensajeSegunSilencio(QString::fromUtf8(e.what()));
    }
    // The engine's destruction clears its own presets.
    motor.reset();
    Motor = nullptr;
    SinDialogosImpresion = false;
    MarcaAguaImpreso.clear();
}

} // namespace listadoventa
