// The offer-line picker of the purchase-order entry.
#include "SeleccionLineasPrueba.h"

#include "offers/OPROIOFE.h"

namespace {

// Drives the picker from inside its own modal run and then reads the lines it leaves for the
// caller. A line reads as offer/line, mark, quantity, quantity already ordered and state: "1/1 NO
// 6 4 Ofertada" is an unmarked line with 6 proposed and 4 ordered.
class SelectorOfertas : public DialogosSeleccion<DatosOfertas>
{
protected:
    void SetUp() override
    {
        DialogosSeleccion<DatosOfertas>::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // looked for here.
        if (IsSkipped() || HasFatalFailure()) return;
        // A global that the dialog reads for its initial supplier; a value left by another test
        // would fill in the search.
        ProveedorImportacionOfertas = 0;
    }
    // An order line of the purchasing area made from an offer line.
    void Pedido(int pedido, int linea, int oferta, int lineaOferta, double cantidad)
    {
        // This is the base's Ejecutar for SQL. The dialog overload below would hide it without the
        // using-declaration at the end of the class.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, NumeroOferta, LineaOferta, Cantidad, Estado) "
                                "VALUES (%1, %2, %3, %4, %5, 'Pendiente')")
                     .arg(pedido)
                     .arg(linea)
                     .arg(oferta)
                     .arg(lineaOferta)
                     .arg(cantidad));
    }
    // Runs the dialog with `trabajo` done inside it, then accepts (or cancels) it.
    QStringList Ejecutar(TfOPROIOFE &d, const std::function<void(TfOPROIOFE &)> &trabajo, bool aceptar = true)
    {
        // Called while the dialog is open. It refers to this call's arguments, so it is good only
        // until Ejecutar returns, and the next dialog must set its own.
        contestar = [&](TForm &) {
            trabajo(d);
            (aceptar ? d.pbConforme : d.pbCancelar)->click();
        };
        // The button clicked above decides the result: true for accepting, false for cancelling.
        EXPECT_EQ(d.ImportacionOfertas(), aceptar);
        return Candidatas(d, QStringLiteral("NumeroOferta"));
    }
    using DialogosSeleccion<DatosOfertas>::Ejecutar;
};

// Of 10 offered, 4 are already on an order, so 6 are proposed. Taking all 6 accepts the line;
// lowering them to 5 leaves one pending and returns it to "Ofertada", though it stays marked.
TEST_F(SelectorOfertas, ProponeLoPendienteYElEstadoSigueALaCantidad)
{
    Oferta(1);
    Linea(1, 1, QStringLiteral("Ofertada"), 10);
    Pedido(5, 1, 1, 1, 4);
    TfOPROIOFE d;
    const QStringList elegidas = Ejecutar(d, [&](TfOPROIOFE &d) {
        Buscar(d, QStringLiteral("7"), QString());
        EXPECT_EQ(Candidatas(d, QStringLiteral("NumeroOferta")), QStringList{"1/1 NO 6 4 Ofertada"});
        d.DBGrid2DblClick(d.DBGrid2);
        EXPECT_EQ(d.LTemporal->FieldByName(QStringLiteral("Estado"))->AsString(), QStringLiteral("Aceptada"));
        Columna(d, "Cantidad");
        d.LTemporal->Edit();
        d.LTemporal->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(5);
        // The state is checked after moving off the quantity column and before Post, with the row
        // still being edited.
        Columna(d, "Estado");
        EXPECT_EQ(d.LTemporal->FieldByName(QStringLiteral("Estado"))->AsString(), QStringLiteral("Ofertada"));
        d.LTemporal->Post();
    });
    EXPECT_EQ(elegidas, QStringList{"1/1 SI 5 4 Ofertada"});
}

// Both the offer and the line must be open: 2/1 is left out by its offer's state, 1/2 and 1/3 by
// their own.
TEST_F(SelectorOfertas, SoloOfertasYLineasOfertadas)
{
    Oferta(1);
    Linea(1, 1, QStringLiteral("Ofertada"));
    Linea(1, 2, QStringLiteral("Aceptada"));
    Linea(1, 3, QStringLiteral("Denegada"));
    Oferta(2, QStringLiteral("Resuelta"));
    Linea(2, 1, QStringLiteral("Ofertada"));
    Oferta(3, QStringLiteral("Ofertada"), 8);
    Linea(3, 1, QStringLiteral("Ofertada"));
    const struct
    {
        // Supplier and reference narrow the search together, so "7" with "OTRA" finds nothing. The
        // apostrophe in the reference also has to survive the query.
        const char *proveedor, *referencia;
        QStringList lineas;
    } casos[] = {{"7", "", {"1/1 NO 1 0 Ofertada"}},
                 {"", "REF'1", {"1/1 NO 1 0 Ofertada", "3/1 NO 1 0 Ofertada"}},
                 {"8", "", {"3/1 NO 1 0 Ofertada"}},
                 {"", "", {"1/1 NO 1 0 Ofertada"}},
                 {"8", "REF'1", {"3/1 NO 1 0 Ofertada"}},
                 {"7", "OTRA", {}}};
    for (const auto &c : casos) {
        // A new dialog for each case, so that no earlier search carries over.
        TfOPROIOFE d;
        Ejecutar(d, [&](TfOPROIOFE &d) {
            Buscar(d, QString::fromLatin1(c.proveedor), QString::fromLatin1(c.referencia));
            // With neither, every open offer is listed; the grid shows the current one's lines.
            QStringList todas;
            for (d.OfertaP->First(); !d.OfertaP->Eof(); d.OfertaP->Next())
                todas << Candidatas(d, QStringLiteral("NumeroOferta"));
            // The row with neither filter takes its expected lines from the else branch, not from
            // `lineas`.
            if (c.proveedor[0] || c.referencia[0]) EXPECT_EQ(todas, c.lineas) << c.proveedor << c.referencia;
            else EXPECT_EQ(todas, (QStringList{"1/1 NO 1 0 Ofertada", "3/1 NO 1 0 Ofertada"}));
        });
    }
}

TEST_F(SelectorOfertas, MarcarLaOfertaRespetaLasLineasYaMarcadasYCancelarNoDevuelveNada)
{
    Oferta(1);
    Linea(1, 1, QStringLiteral("Ofertada"), 10);
    Linea(1, 2, QStringLiteral("Ofertada"), 3);
    Linea(1, 3, QStringLiteral("Ofertada"), 2);
    const auto marcar = [&](TfOPROIOFE &d) {
        Buscar(d, QStringLiteral("7"), QString());
        IrALinea(d, 1);
        d.LTemporal->Edit();
        d.LTemporal->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(4);
        d.LTemporal->Post();
        d.DBGrid2DblClick(d.DBGrid2);
        d.DBGrid1DblClick(d.DBGrid1);
        EXPECT_EQ(d.ListaOfertaSeleccionada, QStringList{"1"});
    };
    {
        TfOPROIOFE d;
        EXPECT_EQ(Ejecutar(d, marcar),
                  (QStringList{"1/1 SI 4 0 Ofertada", "1/2 SI 3 0 Aceptada", "1/3 SI 2 0 Aceptada"}));
        // The list of marked offers does not outlive the accepted dialog.
        EXPECT_TRUE(d.ListaOfertaSeleccionada.isEmpty());
    }
    {
        TfOPROIOFE d;
        EXPECT_TRUE(Ejecutar(d, marcar, false).isEmpty());
    }
    {
        // Unmarking the offer unmarks its lines: nothing comes back.
        TfOPROIOFE d;
        EXPECT_TRUE(Ejecutar(d, [&](TfOPROIOFE &d) {
                        marcar(d);
                        d.DBGrid1DblClick(d.DBGrid1);
                    }).isEmpty());
    }
    // The dialog writes nothing.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTAP WHERE Estado = 'Ofertada'")), QStringLiteral("3"));
}

TEST_F(SelectorOfertas, UnEstadoFueraDeLaListaYCerrarEditandoSeRechazan)
{
    Oferta(1);
    Linea(1, 1, QStringLiteral("Ofertada"), 10);
    respuestas.clear();
    TfOPROIOFE d;
    // Set directly rather than through Ejecutar, because here the accept button must fail and the
    // dialog be closed afterwards by cancelling.
    contestar = [&](TForm &) {
        Buscar(d, QStringLiteral("7"), QString());
        Columna(d, "Estado");
        d.LTemporal->Edit();
        d.LTemporal->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("X"));
        // A state outside the list aborts the move to another column, so the grid stays on the
        // faulty cell.
        EXPECT_THROW(Columna(d, "Cantidad"), EAbort);
        EXPECT_EQ(d.DBGrid2->SelectedField()->FieldName(), QStringLiteral("Estado"));
        // Accepting with the row still in edition only warns; the dialog remains open.
        d.pbConforme->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialogos, (QStringList{"A|¡ El valor \"X\" de la columna \"Estado\" no es correcto !",
                                         "A|¡Debe finalizar la edición de la linea!"}));
        d.pbCancelar->click();
    };
    EXPECT_FALSE(d.ImportacionOfertas());
    EXPECT_TRUE(Candidatas(d, QStringLiteral("NumeroOferta")).isEmpty());
}

TEST_F(SelectorOfertas, ElProveedorDelPedidoSeMuestraYUnoInexistenteSeAvisa)
{
    // Has to be set before the dialog runs, which shows this supplier's code and name on opening.
    ProveedorImportacionOfertas = 7;
    TfOPROIOFE d;
    Ejecutar(d, [&](TfOPROIOFE &d) {
        EXPECT_EQ(d.EditCodigoProveedor->text(), QStringLiteral("7"));
        EXPECT_EQ(d.EditNombreProveedor->text(), QStringLiteral("Tornillos O'Neil"));
        d.EditCodigoProveedor->setText(QStringLiteral("99"));
        // The handler is called by hand, as setText alone does not leave the field. No supplier 99
        // exists, so the name is cleared and one warning appears.
        d.EditCodigoProveedorExit(d.EditCodigoProveedor);
        EXPECT_TRUE(d.EditNombreProveedor->text().isEmpty());
    });
    EXPECT_EQ(dialogos, QStringList{"A|¡No existe el proveedor!"});
}

} // namespace
