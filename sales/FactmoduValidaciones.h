#pragma once
// Shared helpers of the pre-invoicing checks of TMDFacturacion: findings, subjects, the
// statements the checks read and the assembly of a findings list into an HTML report.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QHash>

#include <QString>
#include <QStringList>

namespace validacionfacturas {

inline const QString kFinLinea = QStringLiteral("\r\n");
// The most lines an invoice may carry when it is reported through TicketBAI or VRX.
inline constexpr int kMaxLineasFactura = 975;

// "$Error$ - " or "$Warning$ - " + the text, ending with CR LF.
QString Error(const QString &Texto);
QString Aviso(const QString &Texto);
// A label in bold followed by its value in bold red.
QString Sujeto(const QString &Etiqueta, const QString &Valor);
// A field name in blue.
QString Azul(const QString &Texto);

// Runs a statement of the checks without showing anything. When it fails, the answer is
// empty and the server's reason is added to Hallazgos as an error finding: a check that
// could not run must not read as one that found nothing.
// The ":Name" parameters of the statement are bound to Valores (names without the colon), so
// that a statement run for every document is translated and prepared once; the invoicing
// module keeps such a statement for the next documents.
QString Consultar(const QString &Sentencia, const QString &BaseDatos, const QString &Opciones, QString &Hallazgos,
                  bool *Fallida = nullptr, const QHash<QString, Variant> &Valores = {});
// The first row of a statement on the company database as name=value lines (each column by
// its name; a NULL reads as empty). Fallida, when given, tells a statement that failed.
QString ConsultarFila(const QString &Sentencia, QString &Hallazgos, const QHash<QString, Variant> &Valores = {}, bool *Fallida = nullptr);
// The rows of a statement, each a list of its columns; the module keeps the statement.
QList<QStringList> ConsultarFilas(const QString &Sentencia, const QString &BaseDatos, QString &Hallazgos);

// The series of a document number (the server's fnPralix_GetSerie; 0 when it names none) and
// that series' function, read in one statement; 0 and empty when it fails.
struct TSerieDocumento
{
    int Codigo = 0;
    QString Funcion;
};
TSerieDocumento SerieDeDocumento(int Numero);

// The checks of one delivery note about to be invoiced in a series of that function
// (TMDFacturacion::ValidacionPreviaAlbaran once the series' function is read).
QString ValidacionPreviaAlbaranDeSerie(int NumeroAlbaran, const QString &FuncionSerie);
// The columns of a delivery note's row those checks read (each by its own name), and the joins
// of its ALBARAN row A they come from (aliases C, D and P).
const QString &ColumnasAlbaran();
QString UnionesAlbaran();
// The same checks on the note's row as ConsultarFila reads it (empty when there is none).
QString ValidacionPreviaAlbaranDeFila(int NumeroAlbaran, const QString &Fila, const QString &FuncionSerie);

// The findings of a certificate test: an error with the test's message and expiry when it is
// not valid; a warning when it expires before Hoy plus one calendar month; else nothing.
QString RevisionCertificado(bool Valido, TDateTime Expiracion, const QString &Mensaje, TDateTime Hoy);

enum class TTituloInforme { General, Provisional };
// The report of a findings list (one finding per line): repeats removed, errors and
// warnings in their sections, framed and titled; empty when no finding is left.
QString EnsamblarInforme(const QString &Hallazgos, TTituloInforme Titulo);

// Case-sensitive substring test of a text.
inline bool Contiene(const QString &Texto, const char *Palabra)
{
    return Texto.contains(QLatin1String(Palabra));
}
// An integer of a result or option text, 0 when it is none.
inline int EnteroDeTexto(const QString &Texto)
{
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The company's general parameter by name; "SI" tests for the fiscal switches.
QString ParametroGeneral(const QString &Nombre);
bool ConTicketBAI();
bool ConVRX();

} // namespace validacionfacturas
