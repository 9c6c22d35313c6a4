// TFormularioDocumento: adding a header and its number: the highest plus one, or the next
// number of the series typed in the key edit while its label reads "Serie".
#include "genew/dialogos/FormularioDocumento.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"

namespace {

const QString kNoExisteSerie = QStringLiteral("¡ No existe la Serie !");
const QString kSerie = QStringLiteral("Serie");

// The series' row of SERIE ("Codigo|FormaPago|ModalidadIVA"), or nothing when there is no
// such series or the look-up fails.
QString FilaSerie(int Serie)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(Serie),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error"))) return QString();
    return r.section(QStringLiteral("\r\n"), 0, 0);
}

} // namespace

void TFormularioDocumento::AgregarClick(QObject *)
{
    // A new header takes nothing from the series of the one before.
    OlvidarValoresSerie();
    PosicionRegistroDuplicacion = ModuloDatos ? ModuloDatos->PosicionActual(Table1) : QString();
    // The fields are read after Append: appending may reopen the table.
    if (!NumeracionPorSeries()) {
        LabelNumero->SetCaption(TituloNumero());
        Table1->Append();
        if (ModuloDatos && ClaveNumerica())
            Table1->FieldByName(CampoNumero())->SetAsInteger(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
    } else {
        LabelNumero->SetCaption(kSerie);
        Table1->Append();
        // The number comes from the series typed, even for a copy of another header.
        Table1->FieldByName(CampoNumero())->SetValue(Variant::null());
    }
    CampoClave->setFocus();
}

int TFormularioDocumento::NuevoNumeroSerie(int)
{
    return -1;
}

void TFormularioDocumento::ValoresSerie(const QString &)
{
}

bool TFormularioDocumento::ValidarClave(TField *)
{
    return true;
}

void TFormularioDocumento::CampoClaveExit(QObject *)
{
    const bool conSeries = NumeracionPorSeries();
    if (pbCancelar->hasFocus()) {
        if (conSeries) LabelNumero->SetCaption(TituloNumero());
        Table1->Cancel();
        return;
    }
    if (!EnEdicion(Table1)) return;
    if (!conSeries) OlvidarValoresSerie();
    const QString texto = CampoClave->text().trimmed();
    if (texto.isEmpty()) {
        if (!conSeries) {
            Table1->Cancel();
        } else {
            MensajeSegunSilencio(kNoExisteSerie);
            CampoClave->setFocus();
        }
        return;
    }
    TField *numero = Table1->FieldByName(CampoNumero());
    if (!ClaveNumerica()) {
        // A key typed as text is looked up as a quoted literal, whatever it holds.
        if (!ValidarClave(numero)) return;
        if (Table1->State() == TDataSetState::dsInsert
            && TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM ") + Table1->TableName()
                                                      + QStringLiteral(" WHERE ") + CampoNumero() + QStringLiteral(" = ")
                                                      + Entrecomillar(texto),
                                                  QStringLiteral("Database"), QStringLiteral("Silenciosa"))
                       .toInt()
                   > 0) {
            MensajeSegunSilencio(QStringLiteral("¡ Ya existe el registro !"));
            CampoClave->setFocus();
        }
        return;
    }
    if (LabelNumero->Caption() == kSerie) {
        // A series code is a whole number; anything else names no series.
        bool esEntero = false;
        const int serie = texto.toInt(&esEntero);
        const QString fila = esEntero ? FilaSerie(serie) : QString();
        const int nuevo = fila.isEmpty() ? -1 : NuevoNumeroSerie(serie);
        if (nuevo == -1) {
            MensajeSegunSilencio(kNoExisteSerie);
            CampoClave->setFocus();
            return;
        }
        ValoresSerie(fila);
        LabelNumero->SetCaption(TituloNumero());
        numero->SetAsInteger(nuevo);
        CampoClave->setFocus();
        return;
    }
    bool esNumero = false;
    const qint64 valor = texto.toLongLong(&esNumero);
    if (!esNumero || valor < 1 || valor > 999999999) {
        MensajeSegunSilencio(TextoRangoClave());
        CampoClave->setFocus();
        return;
    }
    if (!ValidarClave(numero)) return;
    const bool comprobar =
        Table1->State() == TDataSetState::dsInsert || (Table1->State() == TDataSetState::dsEdit && elDatoHaCambiado);
    if (comprobar && ModuloDatos && ModuloDatos->ExisteRegistro(Table1, QString::number(valor))) {
        MensajeSegunSilencio(QStringLiteral("¡ Ya existe el registro !"));
        CampoClave->setFocus();
    }
}
