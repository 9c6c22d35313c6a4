// Print control: before a document prints, its last printing through the same format is
// looked up in CTRLIMPR; "Advertencia" asks before printing it again, any other mode blocks
// it. Every attempt, a refused or blocked one too, adds a row to the history.
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/GenelimpControl.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TurnoNumeracion.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Crlf.h"

#include <algorithm>

std::function<void(int Id)> &AntesDeRegistrarControlImpresion()
{
    static std::function<void(int)> enlace;
    return enlace;
}

bool TfGENELIMP::ControlImpresionDocumento()
{
    // 1.
    if (ControlImpresion == QLatin1String("Ninguno") || FormularioLlamadorImpreso == QLatin1String("fGENEIMPR"))
        return true;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.NombreCamposIndice"));
    // 2.
    QStringList valores;
    const QString campos = ModuloDatos->NombreCamposIndice(Temporal, QStringLiteral("Clave1"));
    for (const QString &nombre : campos.split(u';', Qt::SkipEmptyParts))
        if (const TField *campo = Temporal->FindField(nombre)) valores << campo->AsString();
    const QString clave = valores.join(u'|');
    if (clave.isEmpty()) return true;
    const QString codigo = Impreso->FieldByName(QStringLiteral("Codigo"))->AsString();
    const QString tabla = Impreso->FieldByName(QStringLiteral("TablaControlImpresion"))->AsString();
    bool imprimir = true;
    // 3.
    if (!ControlImpresion.contains(QLatin1String("solo para Eliminar"))) {
        TKRMQuery consulta;
        consulta.SetDatabaseName(QString());  // the company
        consulta.SetSQLText(QStringLiteral("SELECT TOP 1 * FROM CTRLIMPR   WHERE CodigoImpreso = ") + Entrecomillar(codigo)
                                + QStringLiteral("    AND ClaveRegistro = ") + Entrecomillar(clave)
                                + QStringLiteral("  ORDER BY Fecha DESC, Hora DESC, Id DESC"));
        if (TModuloDatos::EjecutarQuery(&consulta, QStringLiteral("Open")) && !consulta.Eof()) {
            const QString impreso = QStringLiteral("El documento actual N.") + clave + QStringLiteral(" ya ha sido impreso el ")
                                    + DateToStr(consulta.FieldByName(QStringLiteral("Fecha"))->AsDateTime())
                                    + QStringLiteral(" a las ")
                                    + FormatDateTime(QStringLiteral("hh:nn"),
                                                     consulta.FieldByName(QStringLiteral("Hora"))->AsDateTime())
                                    + QStringLiteral(" por el usuario ")
                                    + consulta.FieldByName(QStringLiteral("CodigoUsuario"))->AsString();
            if (ControlImpresion == QLatin1String("Advertencia")) {
                QString respuesta;
                ConfirmacionSegunSilencio(impreso + QStringLiteral(". ¿Desea volverlo a imprimir en cualquier caso?"),
                                          QStringLiteral("NO"), respuesta);
                imprimir = respuesta != QLatin1String("NO");
            } else {
                MensajeInformacionSegunSilencio(
                    impreso
                    + QStringLiteral(" y ha sido bloqueado. Para desbloquearlo póngase en contacto con el Administrador."));
                imprimir = false;
            }
        }
    }
    // 4. Dates in SQL text take the SQL date format, never the regional one. The Id is the
    // next free number without a lock: when another printing took it meanwhile (its row may
    // not even be visible here yet), the row is written again with a fresh, higher one. A fault of
    // another kind fails every attempt and is reported by the last.
    const QString horaCero = FechaCeroSQL.section(u' ', 0, 0);
    const QString fila = QStringLiteral("CodigoImpreso=") + codigo + kCRLF + QStringLiteral("NombreTabla=") + tabla + kCRLF
                         + QStringLiteral("ClaveRegistro=") + clave + kCRLF + QStringLiteral("Fecha=")
                         + FormatDateTime(FormatoFechaSQL, Date()) + kCRLF + QStringLiteral("Hora=") + horaCero + u' '
                         + FormatDateTime(QStringLiteral("hh:nn:ss"), Now()) + kCRLF + QStringLiteral("CodigoUsuario=")
                         + QString::number(CodigoUsuarioActual);
    constexpr int kIntentosId = 10;
    int id = 0;
    bool registrado = false;
    for (int intento = 1; intento <= kIntentosId && !registrado; ++intento) {
        // Workstations printing at once take turns at reading the next number and writing it.
        const TTurnoNumeracion turno(fGENEINIC ? fGENEINIC->Database : nullptr, QStringLiteral("CTRLIMPR"));
        // Never the Id that failed again, even when the next free number is read as before.
        id = std::max(ModuloDatos->ContadorLinea(QStringLiteral("CTRLIMPR"), 1), id + 1);
        if (AntesDeRegistrarControlImpresion()) AntesDeRegistrarControlImpresion()(id);
        registrado = TModuloDatos::InsertSQL(QStringLiteral("CTRLIMPR") + kCRLF + QStringLiteral("Id=") + QString::number(id)
                                                 + kCRLF + fila,
                                             QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    }
    if (!registrado)
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible registrar la impresión del documento N.") + clave
                             + QStringLiteral(" en el Control de Impresión!"));
    return imprimir;
}
