// The shared parts of the one-document listing forms.
#include "genew/dialogos/ListadoDocumentoComun.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <QCoreApplication>

#include <QCheckBox>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>

namespace listado_documento {

namespace {

// Ends in a space because the filter text is joined directly to it.
const QString kSentenciaFormatos = QStringLiteral("SELECT Codigo, Descripcion, TipoDocumento FROM IMPRESO ");

// Falls back to FiltroPorDefecto when the first query does not open or gives no rows. The first is
// sorted by code and the second by description, which decides the row CargarFormatosImpreso
// preselects.
void AbrirFormatos(TKRMQuery *Impreso, const QString &Filtro, const QString &FiltroPorDefecto)
{
    Impreso->Close();
    Impreso->SetSQLText(kSentenciaFormatos + Filtro + QStringLiteral("  ORDER BY Codigo"));
    const bool abierta = TModuloDatos::EjecutarQuery(Impreso, QStringLiteral("Open"));
    // A query that did not open is not asked for its rows.
    if (!abierta || TModuloDatos::EsTablaVacia(Impreso)) {
        Impreso->Close();
        Impreso->SetSQLText(kSentenciaFormatos + FiltroPorDefecto + QStringLiteral("  ORDER BY Descripcion"));
        TModuloDatos::EjecutarQuery(Impreso, QStringLiteral("Open"));
    }
}

} // namespace

// Hands back the query as the result and its source through Fuente. Nothing is opened here;
// CargarFormatosImpreso does that.
TKRMQuery *CrearFormatosImpreso(QObject *Owner, TDBLookupComboBox *Edit, const QString &NombreFuente,
                                TKRMDataSource *&Fuente)
{
    auto *impreso = new TKRMQuery(Owner);
    impreso->setObjectName(QStringLiteral("Impreso"));
    Fuente = new TKRMDataSource(Owner);
    Fuente->setObjectName(NombreFuente);
    Fuente->SetDataSet(impreso);
    Edit->SetListSource(Fuente);
    Edit->SetKeyField(QStringLiteral("Codigo"));
    Edit->SetListField(QStringLiteral("Descripcion"));
    return impreso;
}

// An error ends with no format chosen instead of reaching the form; ValidarSeleccion then refuses
// the listing.
void CargarFormatosImpreso(TKRMQuery *Impreso, TDBLookupComboBox *Edit, const QString &Filtro,
                           const QString &FiltroPorDefecto, const QString &Preseleccionado)
{
    try {
        AbrirFormatos(Impreso, Filtro, FiltroPorDefecto);
        // The given code is set without looking it up in the query's rows.
        if (!Preseleccionado.isEmpty())
            Edit->SetKeyValue(Preseleccionado);
        else if (Impreso->Active() && !TModuloDatos::EsTablaVacia(Impreso)) {
            Impreso->First();
            Edit->SetKeyValue(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString());
        } else
            Edit->SetKeyValue(QVariant());
    } catch (const std::exception &) {
        Edit->SetKeyValue(QVariant());
    }
}

// A missing format still lets the other checks run, while the first wrong integer or date returns
// at once. Integers go before dates.
bool ValidarSeleccion(const TDBLookupComboBox *Formato, std::initializer_list<TCampoSeleccion> Enteros,
                      std::initializer_list<TCampoSeleccion> Fechas)
{
    bool correcto = true;
    if (Formato->KeyValue().toString().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso"));
        correcto = false;
    }
    for (const TCampoSeleccion &e : Enteros)
        if (!ValidarEntero(e.Edit->text(), QString::fromUtf8(e.Nombre))) return false;
    for (const TCampoSeleccion &e : Fechas)
        if (!ValidarFecha(e.Edit->text(), QString::fromUtf8(e.Nombre))) return false;
    return correcto;
}

void CerrarListado(bool Listando, TCloseAction &Action)
{
    // Pending events are processed during a listing, so a close request can arrive in the middle
    // of it. Freeing the form then would destroy the flag and status bar EjecutarListado still
    // uses.
    if (Listando) {
        Action = TCloseAction::caNone;
        return;
    }
    // The switch is global; left on, it would make the next form that calls
    // ListarDirectamenteAlCrear print and close by itself.
    ImprimirDirectamente = false;
    Action = TCloseAction::caFree;
}

void ListarDirectamenteAlCrear(TForm *Form, QCheckBox *VisualizacionPrevia, const std::function<void()> &Listar)
{
    if (!ImprimirDirectamente) return;
    VisualizacionPrevia->setChecked(false);
    Listar();
    // Listar must have finished by now, since CerrarListado refuses to close while Listando is
    // set.
    Form->Close();
}

void TeclaAbajoEstandar(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

// Passes the choices on through globals. EjecutarListado turns SinDialogosImpresion off at the end
// of a run, while the other two keep their values.
void FijarOpcionesImpresion(bool Previsualizar, const QString &CodigoImpreso)
{
    PrevisualizarImpreso = Previsualizar;
    CodigoImpresoActual = CodigoImpreso;
    SinDialogosImpresion = ImprimirDirectamente;
}

// A column the table lacks, or a value it refuses, is passed over, so the rest of the row can
// still be written.
void EscribirColumna(TDataSet *Tabla, const QString &Columna, const Variant &Valor)
{
    try {
        Tabla->FieldByName(Columna)->SetValue(Valor);
    } catch (const std::exception &) {
    }
}

// An empty text is not written: the column keeps what it had instead of receiving an empty string.
void EscribirTexto(TDataSet *Tabla, const QString &Columna, const QString &Valor)
{
    if (!Valor.isEmpty()) EscribirColumna(Tabla, Columna, Variant(Valor));
}

bool FormatoImpresoDefinido(const TDBLookupComboBox *Formato)
{
    if (Formato->KeyValue().toString().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso"));
        return false;
    }
    return true;
}

void MensajeEstado(TStatusBar *Barra, const QString &Texto)
{
    // Errors stay inside because the destructor of Fin calls this too, and an exception leaving a
    // destructor would end the program.
    try {
        if (fGENEINIC) fGENEINIC->MensajeStatusBar(Barra, Texto, {}, QString());
        else Barra->SetSimpleText(Texto);
        Barra->repaint();
        // Shows the message before the listing occupies the thread. Waiting clicks and keys are
        // delivered as well, so other handlers can run inside this call.
        QCoreApplication::processEvents();
    } catch (const std::exception &) {
    }
}

void EjecutarListado(TForm *Form, bool &Listando, TStatusBar *Barra, const std::function<bool()> &Validar,
                     const std::function<void()> &Listado)
{
    if (Listando || !Validar()) return;
    // Raised before the first status message, whose event processing could otherwise start a
    // second listing.
    Listando = true;
    MensajeEstado(Barra, QStringLiteral("Creando informe..."));
    // Its destructor does the closing work, after a normal end and after an error alike.
    struct Fin
    {
        bool &Listando;
        TStatusBar *Barra;
        ~Fin()
        {
            MensajeEstado(Barra, QString());
            // Lowered after the message is cleared, so a click delivered meanwhile is still
            // refused.
            Listando = false;
            SinDialogosImpresion = false;
        }
    } fin{Listando, Barra};
    try {
        Listado();
    } catch (const std::exception &e) {
        // Fin runs only after this block, so the switch is turned off here for the error report to
        // find it off.
        SinDialogosImpresion = false;
        if (fGENEINIC) fGENEINIC->GestionExcepciones(Form, e);
        else MensajeSegunSilencio(QString::fromUtf8(e.what()));
    }
}

// Reads the controls once; changing them later does not affect this run.
TListado::TListado(const QCheckBox *VisualizacionPrevia, const TDBLookupComboBox *Formato, const QString &Impresora)
    : Previsualizar(VisualizacionPrevia->isChecked()), CodigoImpreso(Formato->KeyValue().toString()), Impresora(Impresora)
{
}

// Describes the second table. With an empty Script ListarEnMotor does not create it, so Indice and
// Maestro belong with a script.
void TListado::Lineas(const QString &Script, const QString &Indice, const QString &Maestro)
{
    ScriptLTemporal = Script;
    IndiceLineas = Indice;
    MaestroLineas = Maestro;
}

namespace {

// One table of the engine made from its definition text; false when it was not created.
bool CrearTabla(TKRMTable *Tabla, const QString &Script)
{
    // Raised instead of returning false, so that EjecutarListado reports it; a false result ends
    // the run without a message from here.
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    return fGENEINIC->CreacionTablaOK(Tabla, Script, -1);
}

// The engine of a run and the form's pointer at it, cleared when it goes.
struct TMotorListado
{
    TfGENELIMP **Puntero = nullptr;
    std::unique_ptr<TfGENELIMP> Motor;
    void Liberar()
    {
        // Runs again from the destructor after a normal listing; with the engine already gone, the
        // second pass changes nothing.
        Motor.reset();
        if (Puntero) *Puntero = nullptr;
    }
    ~TMotorListado() { Liberar(); }
};

// An early return leaves the engine to the destructor of TMotorListado and skips AlTerminar, which
// is therefore called only after printing has returned.
void ListarEnMotor(const TListado &Listado, TMotorListado &Motor)
{
    CursorEspera reloj;
    // Asked first, so a listing without data ends before a global is changed or an engine is made.
    if (Listado.HayDatos && !Listado.HayDatos()) return;
    PrevisualizarImpreso = Listado.Previsualizar;
    if (Listado.CodigoImpreso) CodigoImpresoActual = *Listado.CodigoImpreso;
    // A value given by the listing wins, even false while ImprimirDirectamente is true.
    SinDialogosImpresion = Listado.SinDialogos.value_or(ImprimirDirectamente);
    if (Listado.MarcaAgua) MarcaAguaImpreso = *Listado.MarcaAgua;
    Motor.Motor = std::make_unique<TfGENELIMP>(QCoreApplication::instance());
    TfGENELIMP &m = *Motor.Motor;
    if (Motor.Puntero) *Motor.Puntero = &m;
    for (const QString &boton : Listado.BotonesApagados)
        if (auto *b = m.findChild<QWidget *>(boton)) b->setEnabled(false);
    if (!CrearTabla(m.Temporal, Listado.ScriptTemporal)) return;
    if (!Listado.ScriptLTemporal.isEmpty() && !CrearTabla(m.LTemporal, Listado.ScriptLTemporal)) return;
    m.ImpresoraIncondicional = Listado.Impresora;
    // Index and master link are set once the tables exist and before Rellenar receives the engine.
    if (!Listado.IndiceLineas.isEmpty()) m.LTemporal->SetIndexFieldNames(Listado.IndiceLineas);
    if (!Listado.MaestroLineas.isEmpty()) m.LTemporal->SetMasterFields(Listado.MaestroLineas);
    if (Listado.Rellenar) Listado.Rellenar(m);
    // Asked with the tables already filled; false ends the run without printing.
    if (Listado.Imprimir && !Listado.Imprimir()) return;
    m.ImprimirDocumento();
    // Freed before the callback, which thus finds the form's pointer null.
    Motor.Liberar();
    if (Listado.AlTerminar) Listado.AlTerminar();
}

} // namespace

void Listar(TForm *Form, TStatusBar *Barra, bool &Listando, const TListado &Listado)
{
    // The engine outlives the error handling, whose message shows over it.
    TMotorListado motor{Listado.Motor, nullptr};
    // A listing without Validar counts as valid. The lambda may hold references because
    // EjecutarListado calls it before returning.
    EjecutarListado(Form, Listando, Barra, Listado.Validar ? Listado.Validar : [] { return true; },
                    [&] { ListarEnMotor(Listado, motor); });
}

} // namespace listado_documento
