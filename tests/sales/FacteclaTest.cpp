// The customer-article agreements master: the customer's range, the article's codes, the
// sales account, a new range, the deletion with the ranges in one unit of work, the bulk changes
// over the filtered agreements and the EDI configuration editor.
#include "VentasPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Factecla.h"

#include <QDir>
#include <QPointer>
#include <QTabWidget>

namespace {

// Fixture for the agreements form. SetUp leaves two customers, one article with four codes, a
// packaging and the account parameters, but no agreement. A test adds its own rows with
// Especificacion or SQL, then calls Abrir and drives the form's handlers directly. What the form
// says is gathered in `dialogos`, and what it asks is answered from `respuestas`.
class EspecificacionesCliente : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, and control comes
        // back here. Without this check the inserts below would run against a database that was
        // not prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("CLIEARTI"), QStringLiteral("CLIEARTR"), QStringLiteral("ENVASE"), QStringLiteral("PARACONT")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        // The doubled quote is SQL escaping, so the stored name is Muebles O'Brien. Names and
        // codes with a quote are used on purpose across these cases: a statement built without
        // escaping them would fail to parse.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Muebles O''Brien')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (6, 'Cocinas del Norte')"));
        // One article reachable by four texts: its own code BIS'10, the alternative ALT-10, the
        // EAN and the drawing number PL-10. The cases type each of them and expect BIS'10 to be
        // the one kept.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo, CodigoEAN, NumeroPlano) "
                                "VALUES ('BIS''10', 'Bisagra 10 mm', 'ALT-10', '8412345678905', 'PL-10')"));
        Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion) VALUES ('CAJA', 'Caja de cartón 40x30')"));
        // Sales accounts must have ten digits in these cases, so 7000000001 fits and 700000001,
        // with nine, does not.
        Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, DigitosCuentas) VALUES (1, 10)"));
        // Each dialog that reaches this function takes one answer from the front of the queue,
        // whatever its kind, so the answers must stand in the order of the dialogs. With the queue
        // empty a question is answered "no" and a plain message is accepted.
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                // A null answer leaves the text the prompt already proposes, while an empty but
                // non-null one clears it. Both are then accepted.
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }
    void TearDown() override
    {
        // The form goes before the base TearDown, while the data it is attached to still exists.
        // The QPointer is null if no form was opened or it is already gone, and deleting null does
        // nothing.
        delete forma.data();
        Ventas::TearDown();
    }

    // Builds the form and stands on the first record. Rows a test wants to see at opening must be
    // inserted before. Call it once per test: a second call would replace the pointer, and
    // TearDown deletes just the form it holds.
    TfFACTECLA &Abrir()
    {
        forma = new TfFACTECLA(QCoreApplication::instance());
        forma->Table1->First();
        // Drops whatever was said while opening, so a test compares only the dialogs its own
        // actions raise.
        dialogos.clear();
        return *forma;
    }
    // Inserts an agreement with its three discounts at 0. The article goes into the SQL literal as
    // it is given, so a quote must come already doubled: "BIS''10" stores BIS'10. The price is
    // written with a decimal point, whatever the language of the screen.
    void Especificacion(int cliente, const char *articulo, double precio)
    {
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, PrecioVenta, DtoLinea1, DtoLinea2, DtoLinea3) "
                                "VALUES (%1, '%2', %3, 0, 0, 0)")
                     .arg(cliente)
                     .arg(QLatin1String(articulo))
                     .arg(precio));
    }
    // Writes to the record, not to the edit on screen, so the table must be editing or inserting.
    // Cases that call an exit handler also set the edit's text, because these handlers are called
    // by hand and no focus change carries the text over.
    void Poner(TfFACTECLA &f, const char *campo, const QString &valor)
    {
        f.Table1->FieldByName(QLatin1String(campo))->SetAsString(valor);
    }
    // The dialogs shown, without their kinds.
    QStringList Textos() const
    {
        QStringList t;
        // Each entry is kind|text. Taking everything from the second section on keeps a text whole
        // even if it contains a bar itself.
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }
    QString Todos() const { return dialogos.join(u'\n'); }

    QStringList respuestas;
    QPointer<TfFACTECLA> forma;
};

} // namespace

TEST_F(EspecificacionesCliente, ClienteFueraDeRangoOInexistente)
{
    TfFACTECLA &f = Abrir();
    EXPECT_EQ(f.objectName(), QStringLiteral("fFACTECLA"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Especificaciones Cliente-Artículo"));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabGeneral);
    f.AgregarClick(f.pbAgregar);
    // A null `aviso` marks the code that must pass in silence. 2147483648 is one above the largest
    // signed 32-bit number and gets the same range message as zero, negatives and letters; 99 is
    // in range but no such customer was inserted.
    const struct
    {
        const char *codigo, *aviso;
    } casos[] = {{"0", "¡ El valor debe estar entre 1 y 9999999999 !"},
                 {"-4", "¡ El valor debe estar entre 1 y 9999999999 !"},
                 {"2147483648", "¡ El valor debe estar entre 1 y 9999999999 !"},
                 {"5'", "¡ El valor debe estar entre 1 y 9999999999 !"},
                 {"cinco", "¡ El valor debe estar entre 1 y 9999999999 !"},
                 {"99", "No existe el Cliente"},
                 {"5", nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogos.clear();
        f.EditCodigoCliente->setText(QLatin1String(c.codigo));
        bool ok = false;
        const qint64 n = QString::fromLatin1(c.codigo).toLongLong(&ok);
        // Only 99 and 5 reach the field. "5'" and "cinco" do not convert, 0 and -4 are not
        // positive and 2147483648 is too large, so for those five the handler has just the edit's
        // text to judge.
        if (ok && n > 0 && n <= 2147483647) Poner(f, "CodigoCliente", QString::number(n));
        f.CampoClaveP1Exit(f.EditCodigoCliente);
        // The expected texts are UTF-8 literals with "¡", which takes two bytes; reading them as
        // Latin-1 would give two characters and the comparison would fail.
        if (c.aviso) EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.aviso)});
        else EXPECT_TRUE(dialogos.isEmpty()) << Todos().toStdString();
    }
    f.pbCancelarClick(f.pbCancelar);
}

// Types the article in each of its four ways and expects the record to hold BIS'10 after leaving
// the edit. Every pass starts a new record and cancels it, so nothing is stored until the later
// part of the case.
TEST_F(EspecificacionesCliente, LosCodigosDelArticuloGuardanSuCodigoPropio)
{
    TfFACTECLA &f = Abrir();
    for (const char *codigo : {"8412345678905", "ALT-10", "PL-10", "BIS'10"}) {
        SCOPED_TRACE(codigo);
        f.AgregarClick(f.pbAgregar);
        Poner(f, "CodigoCliente", QStringLiteral("5"));
        Poner(f, "CodigoArticulo", QLatin1String(codigo));
        f.EditCodigoArticulo->setText(QLatin1String(codigo));
        dialogos.clear();
        f.CampoClaveArticuloExit(f.EditCodigoArticulo);
        EXPECT_TRUE(dialogos.isEmpty()) << Todos().toStdString();
        EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), QStringLiteral("BIS'10"));
        f.pbCancelarClick(f.pbCancelar);
    }
    f.AgregarClick(f.pbAgregar);
    Poner(f, "CodigoCliente", QStringLiteral("5"));
    // The quotes here are part of the code being looked for. Taken as one value it matches no
    // article, which is what the message shows; were the condition read as SQL, the stored article
    // would be found.
    Poner(f, "CodigoArticulo", QStringLiteral("X' OR '1'='1"));
    f.EditCodigoArticulo->setText(QStringLiteral("X' OR '1'='1"));
    dialogos.clear();
    f.CampoClaveArticuloExit(f.EditCodigoArticulo);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("No existe el Articulo")});

    // Stored by its EAN with its own code and a quoted description; the next new agreement
    // starts with the same customer.
    Poner(f, "CodigoArticulo", QStringLiteral("8412345678905"));
    Poner(f, "Descripcion", QStringLiteral("Bisagra \"O'Brien\""));
    dialogos.clear();
    // The article's exit handler has not run for this EAN, so accepting has to translate it by
    // itself: the row read back holds BIS'10, not 8412345678905.
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << Todos().toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoCliente, CodigoArticulo, Descripcion FROM CLIEARTI")),
              QStringList{QStringLiteral("5|BIS'10|Bisagra \"O'Brien\"")});
    // Accepting a new agreement leaves the form inserting the next one, not browsing. The checks
    // that follow depend on this, since they write fields without pressing the add button again.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsString(), QStringLiteral("5"));

    // The same pair again is refused.
    Poner(f, "CodigoArticulo", QStringLiteral("PL-10"));
    f.EditCodigoArticulo->setText(QStringLiteral("PL-10"));
    dialogos.clear();
    // PL-10 becomes BIS'10, and with the customer 5 carried over that is the pair just stored. The
    // duplicate is therefore found by the article's own code, not by the text typed.
    f.CampoClaveArticuloExit(f.EditCodigoArticulo);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ Ya existe el registro !")});
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(EspecificacionesCliente, CuentaDeVentasDeLongitudIncorrecta)
{
    Especificacion(5, "BIS''10", 1);
    TfFACTECLA &f = Abrir();
    f.Table1->Edit();
    // Six digits, nine characters with a quote among them, and nine digits: none has the ten asked
    // for. The refusal leaves the record in edit state, so the next pass can write another account
    // without calling Edit again.
    for (const char *cuenta : {"700000", "7000'0000", "700000001"}) {
        SCOPED_TRACE(cuenta);
        Poner(f, "CuentaVentas", QLatin1String(cuenta));
        dialogos.clear();
        f.pbConformeClick(f.pbConforme);
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("El número de dígitos de la Cuenta de Ventas es incorrecto")});
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    }
    // An empty account is accepted as well as one of the right length, because the agreement need
    // not have its own. Both are stored and the table returns to browsing.
    for (const char *cuenta : {"", "7000000001"}) {
        SCOPED_TRACE(cuenta);
        Poner(f, "CuentaVentas", QLatin1String(cuenta));
        dialogos.clear();
        f.pbConformeClick(f.pbConforme);
        EXPECT_TRUE(dialogos.isEmpty()) << Todos().toStdString();
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
        // Opens the record again for the next pass, as a stored one is no longer being edited. The
        // last pass leaves an edit with no changes, which the cancel at the end closes.
        f.Table1->Edit();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT CuentaVentas FROM CLIEARTI")), QStringLiteral("7000000001"));
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(EspecificacionesCliente, UnRangoNuevoCubreTodoYLaEliminacionSeLlevaSusRangos)
{
    Especificacion(5, "BIS''10", 1);
    TfFACTECLA &f = Abrir();
    // Each new range takes the number after the last one, copies the key of the agreement and
    // opens with limits wide enough for any ordinary date and quantity, to be narrowed by the
    // user.
    for (int linea = 1; linea <= 3; ++linea) {
        SCOPED_TRACE(linea);
        f.EspecificacionRango->Append();
        const auto campo = [&](const char *c) { return f.EspecificacionRango->FieldByName(QLatin1String(c)); };
        EXPECT_EQ(campo("Linea")->AsInteger(), linea);
        EXPECT_EQ(campo("CodigoCliente")->AsInteger(), 5);
        EXPECT_EQ(campo("CodigoArticulo")->AsString(), QStringLiteral("BIS'10"));
        EXPECT_EQ(campo("DesdeFecha")->AsString(), QStringLiteral("01/01/1900"));
        EXPECT_EQ(campo("HastaFecha")->AsString(), QStringLiteral("31/12/9940"));
        EXPECT_DOUBLE_EQ(campo("DesdeCantidad")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(campo("HastaCantidad")->AsFloat(), 999999999);
        campo("Observaciones")->SetAsString(QStringLiteral("Tarifa 'B'"));
        // Leaving the grid stores the pending range. Without it the row would still be an unsaved
        // insertion and would not count among the three read from the database below.
        f.DBGridRangoExit();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTR WHERE CodigoArticulo = 'BIS''10'")), QStringLiteral("3"));
    // Inserting from the first range still numbers after the last one.
    f.EspecificacionRango->First();
    f.EspecificacionRango->Insert();
    EXPECT_EQ(f.EspecificacionRango->FieldByName(QStringLiteral("Linea"))->AsInteger(), 4);
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(f.EspecificacionRango->RecordCount(), 3);

    // A deletion refused after the ranges went leaves the four rows.
    const auto estandar = f.Table1->BeforeDelete;
    // The form's own handler runs first and the error is raised after it, so the refusal comes
    // once its work is done. Both tables must then come back through the rollback: three ranges
    // and one agreement.
    f.Table1->BeforeDelete = [estandar](TDataSet *d) {
        estandar(d);
        DatabaseError(QStringLiteral("bloqueado"));
    };
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Textos().last(), QStringLiteral("¡ Este registro no puede eliminarse !"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTR")), QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI")), QStringLiteral("1"));
    // The failed deletion must close its unit of work too. One left open would take in the
    // statements that follow, including the second deletion of this case.
    EXPECT_FALSE(TransaccionEnCurso);

    // Answering "NO" keeps it; "SI" removes the agreement and its three ranges.
    f.Table1->BeforeDelete = estandar;
    f.Table1->First();
    respuestas = {QStringLiteral("NO")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI")), QStringLiteral("1"));
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTR")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(EspecificacionesCliente, UnRangoQueNoSePuedeGrabarSeCancelaConAviso)
{
    Especificacion(5, "BIS''10", 1);
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTR (CodigoCliente, CodigoArticulo, Linea) VALUES (5, 'BIS''10', 1)"));
    TfFACTECLA &f = Abrir();
    f.EspecificacionRango->Append();
    // The same line as the stored one: the key is taken.
    f.EspecificacionRango->FieldByName(QStringLiteral("Linea"))->SetAsInteger(1);
    dialogos.clear();
    f.DBGridRangoExit();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No ha sido posible grabar los datos de rango de la especificación!")});
    // The refused range is cancelled, not left pending. If it stayed in insert state, each later
    // exit from the grid would try to store it and fail again.
    EXPECT_EQ(f.EspecificacionRango->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTR")), QStringLiteral("1"));
}

TEST_F(EspecificacionesCliente, LosCambiosMasivosSoloTocanLasFiltradas)
{
    // Both agreements start equal, so any difference afterwards comes from the filter. Ten per
    // cent more on 12.345 is 13.5795, which with two decimals is stored as 13.58; customer 6 keeps
    // 12.345.
    Especificacion(5, "BIS''10", 12.345);
    Especificacion(6, "BIS''10", 12.345);
    TfFACTECLA &f = Abrir();
    f.Table1->SetFilter(QStringLiteral("CodigoCliente = 5"));
    f.Table1->SetFiltered(true);
    // The answers in the order they are asked: the confirmation, the percentage and the number of
    // decimals.
    respuestas = {QStringLiteral("SI"), QStringLiteral("10"), QStringLiteral("2")};
    f.IncrementoPorcentualPrecio1Click(f.IncrementoPorcentualPrecio1);
    EXPECT_EQ(Textos().mid(0, 3), QStringList({"¿ Está seguro de incrementar el valor del precio de venta?",
                                               "Introduzca el porcentaje a incrementar el precio de venta",
                                               "Introduzca el número de decimales de precisión: "}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoCliente, PrecioVenta FROM CLIEARTI ORDER BY CodigoCliente")),
              QStringList({"5|13,58", "6|12,345"}));

    // Letters where a number is asked end the command without changes.
    const struct
    {
        // The commands are members of the form's base class, so one table can hold them as
        // pointers and call each on the same form. They are called with a null sender, so they
        // must not depend on who sent them.
        void (TMaestroEspecificaciones::*orden)(QObject *);
        QStringList respuestas;
        const char *aviso;
    } errores[] = {{&TMaestroEspecificaciones::IncrementoPorcentualPrecio1Click, {"SI", "diez"},
                    "¡El valor de Porcentaje es incorrecto! Repita por favor."},
                   {&TMaestroEspecificaciones::AsignarValorPrecio1Click, {"SI", "1'5"}, "¡El valor de Precio es incorrecto! Repita por favor."},
                   {&TMaestroEspecificaciones::AsignarValorDescuentos1Click, {"SI", "5", "x"},
                    "¡El valor de Descuento Linea 2 es incorrecto! Repita por favor."}};
    for (const auto &e : errores) {
        SCOPED_TRACE(e.aviso);
        // Replaces the whole queue, so an answer a failed command did not get to ask for cannot
        // slip into the next one.
        respuestas = e.respuestas;
        dialogos.clear();
        (f.*e.orden)(nullptr);
        EXPECT_EQ(Textos().last(), QString::fromUtf8(e.aviso));
        // In the discounts case 5 was a valid first answer and "x" a wrong second one, yet
        // DtoLinea1 stays 0: the values must all be read before the first record is changed.
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT PrecioVenta, DtoLinea1, DtoLinea2 FROM CLIEARTI ORDER BY CodigoCliente")),
                  QStringList({"13,58|0|0", "12,345|0|0"}));
    }

    // Discounts on the filtered one; records that refuse the change are counted and told.
    respuestas = {QStringLiteral("SI"), QStringLiteral("5"), QStringLiteral("2,5"), QStringLiteral("1")};
    f.AsignarValorDescuentos1Click(nullptr);
    // Without the filter the command reaches both agreements. The handler below refuses customer
    // 6, so one failure is counted and the price of customer 5 still goes to 0: a refused record
    // does not undo the others.
    f.Table1->SetFiltered(false);
    f.Table1->BeforePost = [](TDataSet *d) {
        if (d->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger() == 6) DatabaseError(QStringLiteral("bloqueado"));
    };
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.InicializarPrecio1Click(nullptr);
    EXPECT_EQ(Textos().first(), QStringLiteral("¿ Está seguro de inicializar el valor del precio de venta?"));
    EXPECT_EQ(Textos().last(), QStringLiteral("¡No ha sido posible modificar 1 especificaciones!"));
    EXPECT_EQ(Filas(nucleo->Database,
                    QStringLiteral("SELECT CodigoCliente, PrecioVenta, DtoLinea1, DtoLinea2, DtoLinea3 FROM CLIEARTI ORDER BY CodigoCliente")),
              QStringList({"5|0|5|2,5|1", "6|12,345|0|0|0"}));
}

TEST_F(EspecificacionesCliente, LaConfiguracionEDISeEditaComoLineas)
{
    Especificacion(5, "BIS''10", 1);
    TfFACTECLA &f = Abrir();
    // Without the editor of the lines the program says it is not available, and nothing changes.
    auto &crear = DialogosModulo().crearEditorRegistroINI;
    // `crear` is a reference to the shared hook, so clearing it affects every later user in the
    // process. EXPECT_THROW does not end the test when it fails, so the line that restores the
    // hook still runs.
    const auto guardado = crear;
    crear = nullptr;
    EXPECT_THROW(f.BuscarDatosDBEdit(f.EditConfiguracionEDI), ENoDisponible);
    crear = guardado;
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI WHERE ISNULL(ConfiguracionEDI, '') = ''")), QStringLiteral("1"));
}

// The form with a real agreement, its ranges and packaging, saved as a picture when the
// variable KRM_CAPTURAS names a folder.
TEST_F(EspecificacionesCliente, LaFichaMuestraLaEspecificacionYSusRangos)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo, Descripcion, PrecioVenta, "
                            "DtoLinea1, Comision, CuentaVentas, NumeroPlano, Version, EmitirCertificadoCalidad, CodigoEnvase, "
                            "CantidadPorEnvase) VALUES (5, 'BIS''10', 'OB-4471', 'Bisagra cazoleta 10 mm', 1234.5, 5, 2.5, "
                            "'7000000001', 'PL-10', 'B', 'SI', 'CAJA', 50)"));
    // Three consecutive bands: 0 to 99 at 1.1 with 2 % discount, 100 to 199 at 1.0 with 4 %, and
    // from 200 up to 999999999 at 0.9 with 6 %. The last has an open end in practice, so no
    // quantity falls between two of them.
    for (int l = 1; l <= 3; ++l)
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTR (CodigoCliente, CodigoArticulo, Linea, DesdeFecha, HastaFecha, DesdeCantidad, "
                                "HastaCantidad, PrecioVenta, DtoLinea1, Observaciones) VALUES (5, 'BIS''10', %1, '2026-01-01', "
                                "'2026-12-31', %2, %3, %4, %5, 'Tramo %1')")
                     .arg(l)
                     .arg((l - 1) * 100)
                     .arg(l == 3 ? 999999999 : l * 100 - 1)
                     .arg(1.2 - l * 0.1)
                     .arg(l * 2));
    TfFACTECLA &f = Abrir();
    f.resize(700, 480);
    EXPECT_EQ(f.findChild<TDBEdit *>(QStringLiteral("NombreCliente"))->text(), QStringLiteral("Muebles O'Brien"));
    EXPECT_EQ(f.findChild<TDBEdit *>(QStringLiteral("DescripcionArticulo"))->text(), QStringLiteral("Bisagra 10 mm"));
    EXPECT_EQ(f.findChild<TDBEdit *>(QStringLiteral("EditPrecioVenta"))->text(), QStringLiteral("1.234,5"));
    // The record holds the code CAJA; the combo shows the description found for it in ENVASE.
    EXPECT_EQ(f.EditCodigoEnvase->currentText(), QStringLiteral("Caja de cartón 40x30"));
    EXPECT_EQ(f.EspecificacionRango->RecordCount(), 3);
    const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS");
    // The checks are already done at this point, so without the variable the case still counts in
    // full and just the pictures are left out.
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    f.grab().save(carpeta + QStringLiteral("/acuerdo.png"));
    f.PageControl1->setCurrentWidget(f.TabRango);
    f.grab().save(carpeta + QStringLiteral("/acuerdo_rangos.png"));
    f.PageControl1->setCurrentWidget(f.TabEmpaque);
    f.grab().save(carpeta + QStringLiteral("/acuerdo_empaque.png"));
}

// The master-record behaviour on this form: the navigator's ends, the buttons and items that
// follow editing, the key edits writable only while inserting, deletion refused while editing
// and the form's own message when a change cannot be stored.
TEST_F(EspecificacionesCliente, ElNavegadorYLaEdicionSiguenAlMaestro)
{
    Especificacion(5, "BIS''10", 1);
    Especificacion(6, "BIS''10", 2);
    TfFACTECLA &f = Abrir();
    f.pbAnteriorClick(f.pbAnterior);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Está Vd. en el primer registro")});
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(), 5);
    f.pbUltimoClick(f.pbUltimo);
    dialogos.clear();
    f.pbSiguienteClick(f.pbSiguiente);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Está Vd. en el último registro")});
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(), 6);

    // Browsing: the keys are read-only, accepting and cancelling are off.
    EXPECT_TRUE(f.EditCodigoCliente->isReadOnly());
    EXPECT_TRUE(f.EditCodigoArticulo->isReadOnly());
    EXPECT_FALSE(f.pbConforme->isEnabled());
    EXPECT_TRUE(f.pbAgregar->isEnabled());
    f.Table1->Edit();
    // Editing a stored agreement does not open its keys. Customer and article identify the row and
    // its ranges, so they can be typed only for a new one.
    EXPECT_TRUE(f.EditCodigoCliente->isReadOnly());
    EXPECT_TRUE(f.pbConforme->isEnabled());
    EXPECT_FALSE(f.pbAgregar->isEnabled());
    EXPECT_FALSE(f.Eliminar1->Enabled());

    // Deleting while editing does nothing, not even ask.
    dialogos.clear();
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_TRUE(dialogos.isEmpty()) << Todos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI")), QStringLiteral("2"));

    // A change the data layer refuses is cancelled with the form's message.
    Poner(f, "Descripcion", QStringLiteral("cambiada"));
    const auto estandar = f.Table1->BeforePost;
    // Stands in for a lock held by someone else: the store fails inside the data layer, with a
    // text of its own, and the user must see the form's message and not that one.
    f.Table1->BeforePost = [](TDataSet *) { DatabaseError(QStringLiteral("Registro bloqueado por otro usuario")); };
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI WHERE Descripcion = 'cambiada'")), QStringLiteral("0"));

    // Inserting: both keys are writable. Moving to the ranges stores the new agreement
    // first; one that cannot be stored is dropped.
    f.Table1->BeforePost = estandar;
    f.AgregarClick(f.pbAgregar);
    EXPECT_FALSE(f.EditCodigoCliente->isReadOnly());
    EXPECT_FALSE(f.EditCodigoArticulo->isReadOnly());
    Poner(f, "CodigoCliente", QStringLiteral("5"));
    Poner(f, "CodigoArticulo", QStringLiteral("PL-10"));
    // Changing the tab makes the form try to store the new record. PL-10 is article BIS'10, which
    // customer 5 already has, so this one is dropped and the count stays at one.
    f.PageControl1->setCurrentWidget(f.TabRango);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI WHERE CodigoCliente = 5")), QStringLiteral("1"));
    // Back to the first tab, because QTabWidget signals a change only when the current tab really
    // differs; the next move to the ranges would otherwise do nothing.
    f.PageControl1->setCurrentWidget(f.TabGeneral);
    f.AgregarClick(f.pbAgregar);
    // Customer 99 does not exist, so this second agreement is dropped as well and the two rows
    // inserted at the start remain.
    Poner(f, "CodigoCliente", QStringLiteral("99"));
    Poner(f, "CodigoArticulo", QStringLiteral("BIS'10"));
    f.PageControl1->setCurrentWidget(f.TabRango);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIEARTI")), QStringLiteral("2"));
}
