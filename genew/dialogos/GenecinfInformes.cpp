// TfGENECINF: managing the reports (search, new, save, save as, delete, validation, the run in
// the runner, exit), who may run them and where they are offered, and their exchange (copies
// to other reports and companies, the INFORME.TXT file).
#include "genew/dialogos/Genecinf.h"
#include "genew/dialogos/GenecinfTextos.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QLineEdit>
#include <QMap>
#include <QTabWidget>

#include <algorithm>

using namespace genecinf;

namespace {

const QString kInvalida = QStringLiteral("¡La sentencia SQL del informe no es válida!");
const QString kRecuerde = QStringLiteral("Recuerde que los cambios realizados no serán efectivos hasta que las aplicaciones "
                                         "de los usuarios afectados sean cerradas y abiertas de nuevo");




// The proposal goes in through r, and whatever the call leaves in r is the answer. Callers treat
// an empty answer as giving up.
QString Preguntar(const QString &Texto, const QString &Propuesta = QString())
{
    QString r = Propuesta;
    PreguntaSegunSilencio(Texto, r);
    return r;
}

// Only the exact answer "SI" counts as consent; r starts empty and "NO" is the default handed
// over, so anything else is a refusal.
bool Confirmar(const QString &Texto)
{
    QString r;
    ConfirmacionSegunSilencio(Texto, QStringLiteral("NO"), r);
    return r == QLatin1String("SI");
}

// Trimming lets callers test the result with isEmpty() to learn whether a row or value was found,
// whatever line ends the result carries.
QString Consulta(const QString &Sql)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QStringLiteral("Silenciosa")).trimmed();
}

// The names of the eleven definition lines, in their order.
const char *const kLineasDefinicion[] = {"ListaTablas",     "ListaColumnas",       "ListaRestricciones", "ListaOrdenacion",
                                         "ListaVinculos",   "ListaGrupos",         "ListaSumatorios",    "FormatoColumnas",
                                         "Opciones",        "UsuariosAutorizados", "AplicacionesContenedoras"};

// True when a definition text holds the eleven lines, each once and in order.
bool DefinicionCompleta(const QString &Instrucciones)
{
    // Line ends are reduced to LF first so that CR LF and LF texts split alike. A trailing line
    // break would give a twelfth, empty element and fail the count below, as would a line break
    // inside a value.
    QString t = Instrucciones;
    t.replace(CRLF(), QStringLiteral("\n"));
    const QStringList lineas = t.split(u'\n');
    if (lineas.size() != 11) return false;
    for (int i = 0; i < 11; ++i)
        if (!lineas.at(i).startsWith(QString::fromLatin1(kLineasDefinicion[i]) + u'=')) return false;
    return true;
}

// The definition text with one line's value replaced.
QString ConValor(const QString &Instrucciones, const QString &Nombre, const QString &Valor)
{
    // With Nombre "UsuariosAutorizados" and Valor "A,B,", the line "UsuariosAutorizados=C,"
    // becomes "UsuariosAutorizados=A,B," and the other lines keep their text and position. The "="
    // in the comparison keeps a name from matching a longer one that begins the same way.
    QString t = Instrucciones;
    t.replace(CRLF(), QStringLiteral("\n"));
    QStringList lineas = t.split(u'\n');
    bool hecho = false;
    for (QString &l : lineas)
        if (l.startsWith(Nombre + u'=')) {
            l = Nombre + u'=' + Valor;
            hecho = true;
        }
    // A definition that lacks the line gets it at the end.
    if (!hecho) lineas << Nombre + u'=' + Valor;
    return lineas.join(CRLF());
}

} // namespace

// True means the caller may go on: no report is loaded, nothing changed, the user declined to
// save, or the save worked. It is false only when the user accepted and GuardarInforme failed, so
// the changes stay in the window.
bool TfGENECINF::GuardarSiCambios(const QString &Pregunta)
{
    if (edNombreInforme->text().isEmpty() || !HayCambios()) return true;
    if (!Confirmar(Pregunta)) return true;
    return GuardarInforme(edNombreInforme->text(), QString());
}

// Called once a selection has replaced UsuariosAutorizados or AplicacionesContenedoras. Those are
// only members of the window at that point; the stored row changes when the report is saved.
void TfGENECINF::RecordarCambios()
{
    Esperar(500);
    MensajeInformacionSegunSilencio(kRecuerde);
}

void TfGENECINF::pbBuscarClick(QObject *)
{
    if (!GuardarSiCambios(QStringLiteral("¿Desea guardar los cambios del informe actual?"))) return;
    const Variant elegido = BuscarRegistroConFiltro(QStringLiteral("FILTRO"), 0,
                                                    QStringLiteral("(NombreTabla = ") + Entrecomillar(QStringLiteral("GeneradorInformes")) + u')',
                                                    QStringLiteral("CamposVisibles=Descripcion"));
    // A null result means nothing was picked; it becomes an empty name and the current report
    // stays loaded.
    const QString nombre = elegido.isNull() ? QString() : elegido.toString();
    if (!nombre.isEmpty()) CargarInforme(nombre);
}

void TfGENECINF::pbNuevoClick(QObject *)
{
    if (!GuardarSiCambios(QStringLiteral("¿Desea guardar las modificaciones al informe anterior?"))) return;
    const QString nombre = Preguntar(QStringLiteral("Introduzca el Nombre del Nuevo Informe: "));
    if (!nombre.isEmpty()) {
        // The name must be free: a row with the same marker and Descripcion stops the creation
        // before the window is touched.
        if (!Consulta(QStringLiteral("SELECT Descripcion FROM FILTRO") + CondicionInforme(nombre)).isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡El nombre del informe indicado ya existe!"));
        } else {
            // Loading comes before saving, so the window has moved on to the new name when
            // GuardarInforme writes it. "Nuevo" sets this save apart from the ordinary one, which
            // passes no options.
            CargarInforme(nombre);
            GuardarInforme(nombre, QStringLiteral("Nuevo"));
        }
    }
    // The first tab is also shown after an empty or already used name; only a failed save of the
    // previous report skips this.
    PageControl1->setCurrentIndex(0);
}

void TfGENECINF::pbGuardarClick(QObject *)
{
    if (!edNombreInforme->text().isEmpty()) GuardarInforme(edNombreInforme->text(), QString());
}

void TfGENECINF::pbGuardar2_ComoClick(QObject *)
{
    const QString nombre = Preguntar(QStringLiteral("Introduzca el Nombre del Nuevo Informe: "), edNombreInforme->text());
    // The edited state is written under the new name first and then loaded from there. A failed
    // save leaves the window on the report it had.
    if (nombre.isEmpty() || !GuardarInforme(nombre, QString())) return;
    CargarInforme(nombre);
}

void TfGENECINF::pbEliminarClick(QObject *)
{
    const QString nombre = edNombreInforme->text();
    if (nombre.isEmpty() || !Confirmar(QStringLiteral("¿Está seguro de que quiere eliminar el Informe actual?"))) return;
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM FILTRO") + CondicionInforme(nombre), QStringLiteral("Database"),
                                       QStringLiteral("Silenciosa"));
    // The report shown next is the closest one before the deleted name in the server's ordering.
    // With A, B and C stored, deleting B leads to A. Deleting A finds nothing smaller, so the text
    // is empty and PrimerInforme chooses.
    QString siguiente = Consulta(QStringLiteral("SELECT MAX(Descripcion) FROM FILTRO   WHERE NombreTabla = ")
                                 + Entrecomillar(QStringLiteral("GeneradorInformes")) + QStringLiteral("    AND Descripcion < ")
                                 + Entrecomillar(nombre));
    if (siguiente.isEmpty()) siguiente = PrimerInforme();
    // The window is cleared before loading so that nothing of the deleted report remains in the
    // lists when siguiente is empty.
    LimpiarInforme();
    CargarInforme(siguiente);
}

void TfGENECINF::pbValidar_InformeClick(QObject *)
{
    ValidarInforme(QString());
}

void TfGENECINF::pbImprimirClick(QObject *)
{
    const QString nombre = edNombreInforme->text();
    if (nombre.isEmpty()) return;
    // The runner executes the stored text, so pending changes have to reach the row first.
    // Refusing, or a failed save, cancels the run.
    if (HayCambios()) {
        QString r;
        ConfirmacionSegunSilencio(QStringLiteral("El informe debe ser guardado antes de imprimir. ¿Desea continuar?"),
                                  QStringLiteral("NO"), r);
        if (r == QLatin1String("NO")) return;
        if (!GuardarInforme(nombre, QString())) return;
    }
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.InformeUsuarioSolicitado");
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    // A runner that is still open is closed first so that the call below starts one for this
    // report. A standard exception while closing is ignored and the run goes ahead.
    if (QWidget *abierto = nucleo.GetFormByName(QStringLiteral("fGENEUINF"))) {
        try {
            modulo.CerrarForm(abierto, QStringLiteral("Delay=0"));
        } catch (const std::exception &) {
        }
    }
    // The report name reaches the runner through this shared member, not as an argument, so it
    // must be set before LlamarPrograma.
    nucleo.InformeUsuarioSolicitado = nombre;
    modulo.LlamarPrograma(QStringLiteral("TfGENEUINF"), QStringLiteral("fGENEUINF"), QStringLiteral("Create"));
}

// HayCambios is consulted only when a report is loaded, and the question appears only when it
// reports changes. The window closes after either answer.
void TfGENECINF::pbSalirClick(QObject *)
{
    if (!edNombreInforme->text().isEmpty() && HayCambios()
        && Confirmar(QStringLiteral("El informe ha sido modificado. ¿Desea guardarlo antes de salir?")))
        GuardarInforme(edNombreInforme->text(), QString());
    Close();
}

// ---- Users and programs --------------------------------------------------------------------

void TfGENECINF::pbUsuarios_RestringirAUsuariosClick(QObject *)
{
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.SeleccionOpciones");
    // The list is stored with a comma after each code, as in "12,15,", so the empty last part has
    // to be skipped.
    const QStringList actuales = UsuariosAutorizados.split(u',', Qt::SkipEmptyParts);
    QStringList items;
    // Users are read from DatabaseGeneral, unlike the reports, which are in Database. Each row
    // arrives as one line with its columns separated by "|".
    for (const QString &fila : Lineas(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Codigo, Nombre FROM USUARIO   ORDER BY Codigo"),
                                                                        QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa")))) {
        const QString codigo = fila.section(u'|', 0, 0);
        // The row "12|Ventas" becomes "12 - Ventas", with a final "*" when 12 is already
        // authorised. Section 1 onwards keeps a "|" that belongs to the name.
        items << codigo + QStringLiteral(" - ") + fila.section(u'|', 1) + (actuales.contains(codigo) ? QStringLiteral("*") : QString());
    }
    const QString elegidos = nucleo.SeleccionOpciones(
        QStringLiteral("Titulo=Seleccion de Usuarios\r\nFormato=0,0,300,0\r\nModo=Multiple\r\nOpciones=Ordenada"), items.join(CRLF()));
    // An empty result leaves the current list as it was and shows no reminder.
    if (elegidos.isEmpty()) return;
    QString valor;
    // The code is the text up to the first space, so "12 - Ventas" adds "12,".
    for (const QString &l : Lineas(elegidos)) valor += l.section(u' ', 0, 0) + u',';
    UsuariosAutorizados = valor;
    RecordarCambios();
}

void TfGENECINF::pbConfigurar_PersonalizarMenuClick(QObject *)
{
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.SeleccionOpciones");
    // The program-map entries 100 to 9900; this program is none of the container programs
    // that would add a second map.
    const QStringList actuales = AplicacionesContenedoras.split(u',', Qt::SkipEmptyParts);
    QStringList candidatos;
    // The steps of 100 give 99 possible entries; numbers without a name are left out of the
    // choice.
    for (int numero = 100; numero <= 9900; numero += 100) {
        const QString nombre = nucleo.GetEntradaKRMVEXMAP(numero);
        if (!nombre.isEmpty()) candidatos << (actuales.contains(nombre) ? nombre + u'*' : nombre);
    }
    const QString elegidas = nucleo.SeleccionOpciones(
        QStringLiteral("Titulo=Seleccion de Aplicaciones Contenedoras\r\nFormato=0,0,300,0\r\nModo=Multiple\r\nOpciones=Ordenada"),
        candidatos.join(CRLF()));
    if (elegidas.isEmpty()) return;
    QString valor;
    // The entries here are bare names with no description after them, so the whole line is kept,
    // unlike the user codes.
    for (const QString &l : Lineas(elegidas)) valor += l + u',';
    AplicacionesContenedoras = valor;
    RecordarCambios();
}

void TfGENECINF::pbCopiar_ConfiguracionClick(QObject *)
{
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.SeleccionOpciones");
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetFormatosPersonalizados");
    const QStringList elegidos = Lineas(nucleo.SeleccionOpciones(
        QStringLiteral("Titulo=Seleccion de Informes\r\nFormato=0,0,300,0\r\nModo=Multiple\r\nOpciones=Ordenada"),
        modulo.GetFormatosPersonalizados(0, QString(), QStringLiteral("GeneradorInformes"))));
    if (elegidos.isEmpty()) return;
    Esperar(500);
    if (!Confirmar(QStringLiteral("¿Está seguro de querer copiar la configuración de usuarios y aplicaciones a los informes indicados?")))
        return;
    {
        // The inner block limits the life of the wait cursor so that it is gone before the final
        // reminder.
        CursorEspera cursor;
        // Filtro is shared by the whole window, so its open or closed state is noted here and
        // restored after the loop.
        const bool abierta = Filtro->Active();
        if (!abierta) Filtro->Open();
        for (const QString &nombre : elegidos) {
            // The key is the pair NombreTabla and Descripcion, in that order. A chosen report
            // whose row is not found is skipped without a message.
            if (!Filtro->FindKey({Variant(QStringLiteral("GeneradorInformes")), Variant(nombre)})) continue;
            try {
                QString inst = Filtro->FieldByName(QStringLiteral("Instrucciones"))->AsString();
                // The values come from the window, including any not yet saved in the current
                // report. Only these two lines of the target definition change; its lists, layout
                // and options stay.
                inst = ConValor(inst, QStringLiteral("UsuariosAutorizados"), UsuariosAutorizados);
                inst = ConValor(inst, QStringLiteral("AplicacionesContenedoras"), AplicacionesContenedoras);
                Filtro->Edit();
                Filtro->FieldByName(QStringLiteral("Instrucciones"))->SetAsString(inst);
                Filtro->Post();
            } catch (const std::exception &e) {
                // Cancel takes the table out of edit mode after a failure, so the loop can move on
                // to the next report. One failed report does not undo or stop the others.
                Filtro->Cancel();
                MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el registro!. Motivo: ") + QString::fromUtf8(e.what()));
            }
        }
        if (!abierta) Filtro->Close();
    }
    MensajeInformacionSegunSilencio(kRecuerde);
}

// ---- Exchange ------------------------------------------------------------------------------

void TfGENECINF::pbCopiar2_AOtrasEmpresasClick(QObject *)
{
    if (!Confirmar(QStringLiteral("Esta opción copiará el registro actual en la empresa destino. ¿Desea continuar?"))) return;
    // Checked before the table is opened, so this exception leaves Filtro as it was.
    if (!fGENECOPI) throw ENoDisponible(QStringLiteral("TfGENECOPI.CopiarRegistrosAOtrasEmpresas"));
    const QString nombre = edNombreInforme->text();
    Filtro->Open();
    if (Filtro->FindKey({Variant(QStringLiteral("GeneradorInformes")), Variant(nombre)})) {
        // The copy routine receives the table, not a name, so the filter narrows it to the one
        // report. What is copied is the stored row, without unsaved changes in the window.
        Filtro->SetFiltroUsuario(QStringLiteral("NombreTabla=") + Entrecomillar(QStringLiteral("GeneradorInformes"))
                                 + QStringLiteral(" AND Descripcion=") + Entrecomillar(nombre));
        try {
            fGENECOPI->CopiarRegistrosAOtrasEmpresas(Filtro, QStringLiteral("SinPreguntar"));
        } catch (...) {
            // The filter and the open table would outlast the exception and affect later uses of
            // Filtro, so both are undone before it is passed on.
            Filtro->SetFiltroUsuario(QString());
            Filtro->Close();
            throw;
        }
        Filtro->SetFiltroUsuario(QString());
    }
    Filtro->Close();
}

// Gives an empty text when no report has that name. The table is closed again only if this method
// opened it.
QString TfGENECINF::TextoExportacion(const QString &Nombre)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.CopiarRegistroAlBufferConNombres");
    const bool abierta = Filtro->Active();
    if (!abierta) Filtro->Open();
    QString texto;
    if (Filtro->FindKey({Variant(QStringLiteral("GeneradorInformes")), Variant(Nombre)}))
        texto = modulo.CopiarRegistroAlBufferConNombres(Filtro, QStringLiteral("FormatoINI"));
    if (!abierta) Filtro->Close();
    return texto;
}

void TfGENECINF::pbExportarClick(QObject *)
{
    const QString nombre = edNombreInforme->text();
    if (nombre.isEmpty()) return;
    QString r;
    ConfirmacionSegunSilencio(QStringLiteral("Se guadarán los datos del registro actual previamente. ¿Desea continuar en cualquier caso?"),
                              QStringLiteral("NO"), r);
    if (r == QLatin1String("NO")) return;
    // The export text is read from the stored row, so the window's state must be written first; a
    // failed save ends the export.
    if (!GuardarInforme(nombre, QString())) return;
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.SaveDialog1");
    if (!modulo.SaveDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.SaveDialog1"));
    // The dialog belongs to the data module and is shared, so title and file name are set on each
    // use and the name is cleared afterwards, even when the user cancels.
    modulo.SaveDialog1->SetTitle(QStringLiteral("Exportar a un Archivo de Texto"));
    modulo.SaveDialog1->SetFileName(QStringLiteral("INFORME.TXT"));
    if (modulo.SaveDialog1->Execute()) GuardarTextoEnArchivo(modulo.SaveDialog1->FileName(), TextoExportacion(nombre));
    modulo.SaveDialog1->SetFileName(QString());
}

bool TfGENECINF::ImportarTexto(const QString &Texto, const QString &Nombre)
{
    // The file's lines by name; a line that is missing or repeated spoils the file.
    QMap<QString, QString> valores;
    // The map of values keeps just the last value of a repeated name, so the repetitions have to
    // be counted separately.
    QMap<QString, int> veces;
    for (const QString &l : Lineas(Texto)) {
        // The split is at the first "=", so "Filtro=SELECT A FROM T WHERE B = 1" gives the name
        // "Filtro" and keeps the later "=" in the value. Lines without a name before "=" are
        // ignored.
        const int igual = l.indexOf(u'=');
        if (igual <= 0) continue;
        const QString n = l.left(igual);
        valores[n] = l.mid(igual + 1);
        ++veces[n];
    }
    QString sql = valores.value(QStringLiteral("Filtro"));
    QString inst = valores.value(QStringLiteral("Instrucciones"));
    // A value takes a single line in the file, with "·" in place of its line breaks. They must be
    // restored before DefinicionCompleta, which counts eleven separate lines.
    sql.replace(QStringLiteral("·"), CRLF());
    inst.replace(QStringLiteral("·"), CRLF());
    const bool repetida = std::any_of(veces.cbegin(), veces.cend(), [](int v) { return v > 1; });
    // Any repeated name rejects the file, even one not used here. A missing Instrucciones line
    // gives an empty text, which fails the eleven-line test. The parser comes last and sees the
    // test text, where literals stand in for the placeholders; the row itself receives the
    // original text.
    if (repetida || veces.value(QStringLiteral("Filtro")) != 1 || !DefinicionCompleta(inst)
        || !SentenciaInformeValida(SentenciaDePrueba(sql))) {
        MensajeSegunSilencio(kInvalida);
        return false;
    }
    CursorEspera cursor;
    const QString motivo = InsertarFilaInforme(Nombre, sql, inst);
    // The wait cursor ends before a message can appear or the report is loaded.
    cursor.Terminar();
    if (!motivo.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el registro!. Motivo: ") + motivo);
        return false;
    }
    CargarInforme(Nombre);
    return true;
}

void TfGENECINF::pbImportarClick(QObject *)
{
    // Declining goes on with the import, and loading the new report then replaces the unsaved
    // state. Accepting and failing to save stops here.
    if (!edNombreInforme->text().isEmpty() && Confirmar(QStringLiteral("¿Desea guadar los datos del registro actual previamente?"))
        && !GuardarInforme(edNombreInforme->text(), QString()))
        return;
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.OpenDialog1");
    if (!modulo.OpenDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.OpenDialog1"));
    modulo.OpenDialog1->SetTitle(QStringLiteral("Importar desde un Archivo de Texto"));
    if (!modulo.OpenDialog1->Execute()) return;
    TStringList archivo;
    // The file is decoded as Windows-1252, which decides how accented letters and the "·"
    // separators are read.
    archivo.LoadFromFile(modulo.OpenDialog1->FileName(), TextEncoding::Windows1252);
    const QString texto = archivo.Text();
    // The file's Descripcion is only a proposal; the row is stored under the name the user
    // confirms. An empty name ends the import with nothing written.
    const QString nombre = Preguntar(QStringLiteral("Introduzca un nuevo nombre para el Informe:"),
                                     ObtenerValorParametro(QStringLiteral("Descripcion"), texto));
    if (nombre.isEmpty()) return;
    ImportarTexto(texto, nombre);
}
