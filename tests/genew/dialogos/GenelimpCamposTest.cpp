// Field values of a run: "Camp" with masks, templates and parts, "Expr" evaluated left to right,
// "Conc" with literals and line breaks, connected tables (and the table names they may open),
// memo fields wrapped into continuation rows of the lines and cut to a line count in the foot;
// bad input leaves its element unprinted and the run goes on.
#include "tests/genew/GenelimpPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Crlf.h"

namespace {


QString Texto(const QStringList &lineas)
{
    return lineas.join(kCRLF);
}

class CamposImpresion : public MotorImpresion
{
protected:
    // The pages of the first print job, kept open to read texts by position.
    void CargarTrabajo()
    {
        trabajos.at(0).reset();
        documento = Poppler::Document::load(dir.filePath(QStringLiteral("trabajo0.pdf")));
        ASSERT_TRUE(documento);
    }

    // The text of a page in the band of 5 mm from y (millimetres from the top).
    QString Franja(int pagina, double y)
    {
        const double k = 72.0 / 25.4;
        std::unique_ptr<Poppler::Page> p = documento->page(pagina);
        return p->text(QRectF(0, (y - 0.5) * k, 595, 5 * k)).simplified();
    }

    // The engine with a memo field in the documents (Notas) and in the lines (Texto).
    TfGENELIMP &MotorConMemo()
    {
        TfGENELIMP &m = Motor(false, QStringLiteral("Notas/ftMemo/0"));
        const QString l = QStringLiteral("Tabla Temporal 2") + kCRLF + QStringLiteral("/C/1/Serie/ftString/5/*/") + kCRLF
                          + QStringLiteral("/C/2/Numero/ftInteger/0/*/") + kCRLF
                          + QStringLiteral("/C/3/Linea/ftSmallint/0/*/") + kCRLF
                          + QStringLiteral("/C/4/LineaMemo/ftSmallint/0/*/") + kCRLF
                          + QStringLiteral("/C/5/Importe/ftFloat/0/") + kCRLF + QStringLiteral("/C/6/Texto/ftMemo/0/") + kCRLF
                          + QStringLiteral("/I/1/<Primary>/Serie;Numero;Linea;LineaMemo") + kCRLF;
        EXPECT_TRUE(nucleo->CreacionTablaOK(m.LTemporal, l));
        m.LTemporal->SetIndexFieldNames(QStringLiteral("Serie;Numero;Linea;LineaMemo"));
        m.LTemporal->SetMasterFields(QStringLiteral("Serie;Numero"));
        return m;
    }

    void LineaMemo(int linea, const QString &texto)
    {
        TKRMTable *t = motor->LTemporal;
        t->Append();
        t->FieldByName(QStringLiteral("Serie"))->SetAsString(QStringLiteral("A"));
        t->FieldByName(QStringLiteral("Numero"))->SetAsInteger(1);
        t->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
        t->FieldByName(QStringLiteral("LineaMemo"))->SetAsInteger(0);
        t->FieldByName(QStringLiteral("Importe"))->SetAsFloat(linea);
        t->FieldByName(QStringLiteral("Texto"))->SetAsString(texto);
        t->Post();
    }

    std::unique_ptr<Poppler::Document> documento;
};

} // namespace

TEST_F(CamposImpresion, CampExprConcYValoresQueNoSeLeen)
{
    struct Caso
    {
        const char *elemento;
        QString esperado;  // empty: nothing printed on its band
    };
    const QString plantilla = FormatFloat(nucleo->ReasignaPlantilla(QStringLiteral("Importe")), 1234.5);
    const std::vector<Caso> casos = {
        {"Camp=10;%1;0;Importe", plantilla},
        {"Camp=10;%1;0;Cantidad;I;0000", QStringLiteral("0007")},
        {"Camp=10;%1;0;Lista,2", QStringLiteral("y")},
        {"Camp=10;%1;0;Cero;I;0.0;-0.0", QStringLiteral("0,0")},
        {"Expr=10;%1;0;A * B - C;I;0.00", QStringLiteral("2,00")},
        {"Expr=10;%1;0;A + B * C;I;0.00", QStringLiteral("20,00")},
        {"Expr=10;%1;0;A x B / Cero;I;0.00", QStringLiteral("0,00")},
        {"Expr=10;%1;0;Nombre * 3;I;0.00", QStringLiteral("0,00")},
        {"Conc=10;%1;0;Nombre+\" \\+ \"+Cantidad", QStringLiteral("Documento 1 + 7")},
        {"Conc=10;%1;0;\"UNO\"+\"CHR(13)CHR(10)\"+\"DOS\"", QStringLiteral("UNO")},
        {"Camp=10;%1;0;NoExiste", QString()},
        {"Conc=10;%1;0;Nombre+NoExiste", QString()},
        {"Suma=10;%1;0;SinRanura", QString()},
        {"Text=10;%1;0;SIGUE", QStringLiteral("SIGUE")},
    };
    QStringList cabecera{QStringLiteral("[CABECERA]")};
    for (size_t i = 0; i < casos.size(); ++i)
        cabecera << QString::fromUtf8(casos[i].elemento).arg(10 + 12 * int(i));
    Formato(QStringLiteral("F1"), Texto(cabecera), QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor(false, QStringLiteral("Importe/ftFloat/0,Cantidad/ftInteger/0,Lista/ftString/40,A/ftFloat/0,"
                                                "B/ftFloat/0,C/ftFloat/0,Cero/ftFloat/0"));
    Documento(QStringLiteral("A"), 1);
    TKRMTable *t = m.Temporal;
    t->First();
    t->Edit();
    for (const auto &[campo, valor] : std::vector<std::pair<const char *, Variant>>{
             {"Importe", Variant(1234.5)}, {"Cantidad", Variant(7)}, {"Lista", Variant(QStringLiteral("x;y;z"))},
             {"A", Variant(2.0)}, {"B", Variant(3.0)}, {"C", Variant(4.0)}, {"Cero", Variant(0.0)}})
        t->FieldByName(QString::fromLatin1(campo))->SetAsVariant(valor);
    t->Post();
    m.ImprimirDocumento();
    CargarTrabajo();
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].elemento);
        EXPECT_EQ(Franja(0, 10 + 12 * int(i)), casos[i].esperado);
    }
    // The line break puts the second text on the next line, below the band of the first.
    const std::unique_ptr<Poppler::Page> pagina = documento->page(0);
    const QString todo = pagina->text(QRectF()).simplified();
    EXPECT_TRUE(todo.contains(QLatin1String("UNO DOS"))) << todo.toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(CamposImpresion, SumasEnElPieYSuReinicio)
{
    Formato(QStringLiteral("F1"),
            Texto({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=250"),
                   QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"), QStringLiteral("ISum=Importe"),
                   QStringLiteral("[LINEAS]"), QStringLiteral("Suma=10;0;0;Importe;I;0.00"), QStringLiteral("[PIE]"),
                   QStringLiteral("Suma=10;260;0;Importe;I;0.00"), QStringLiteral("ISum=Importe"),
                   QStringLiteral("Suma=10;270;0;Importe;I;0.00;-0.00;CERO")}),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor();
    Documento(QStringLiteral("A"), 1);
    Linea(QStringLiteral("A"), 1, 1, 10, QString());
    Linea(QStringLiteral("A"), 1, 2, 2.5, QString());
    m.ImprimirDocumento();
    CargarTrabajo();
    // A "Suma" among the lines draws nothing.
    EXPECT_EQ(Franja(0, 100), QString());
    EXPECT_EQ(Franja(0, 260), QStringLiteral("12,50"));
    EXPECT_EQ(Franja(0, 270), QStringLiteral("CERO"));
}

TEST_F(CamposImpresion, TablasConectadasSoloPorNombresDeTablasDelCatalogo)
{
    struct Caso
    {
        const char *conexion;
        const char *campo;
        bool imprime;
    };
    const Caso casos[] = {
        {"Conexion=IMPRESO>CodigoImpreso", "IMPRESO.Descripcion", true},
        {"Conexion=dbo.IMPRESO.Fijo>\"F1\"", "IMPRESO.Fijo.Descripcion", true},
        {"Conexion=IMPRESO.Otro>Nombre", "IMPRESO.Otro.Descripcion", false},
        {"Conexion=NOEXISTE>CodigoImpreso", "NOEXISTE.Descripcion", false},
        {"Conexion=IMPRESO T>CodigoImpreso", "IMPRESO T.Descripcion", false},
        {"Conexion=IMPRESO--x>CodigoImpreso", "IMPRESO--x.Descripcion", false},
    };
    QStringList sistema{QStringLiteral("[SISTEMA]")};
    QStringList cabecera{QStringLiteral("[CABECERA]")};
    int y = 10;
    for (const Caso &c : casos) {
        sistema << QString::fromUtf8(c.conexion);
        cabecera << QStringLiteral("Camp=10;%1;0;").arg(y) + QString::fromUtf8(c.campo);
        y += 12;
    }
    cabecera << QStringLiteral("Conc=10;%1;0;\"C:\"+IMPRESO.Descripcion").arg(y);
    cabecera << QStringLiteral("Expr=10;%1;0;IMPRESO.Codigo + 1;I;0").arg(y + 12);
    Formato(QStringLiteral("F1"), Texto(sistema + cabecera), QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor(false);
    Documento(QStringLiteral("A"), 1, 0, QStringLiteral("F1"));
    m.ImprimirDocumento();
    CargarTrabajo();
    y = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conexion);
        EXPECT_EQ(Franja(0, y), c.imprime ? QStringLiteral("Formato F1") : QString());
        y += 12;
    }
    EXPECT_EQ(Franja(0, y), QStringLiteral("C:Formato F1"));
    // A connected text that is no number counts as 0.
    EXPECT_EQ(Franja(0, y + 12), QStringLiteral("1"));
    EXPECT_EQ(m.PoolTablasConexion.size(), 1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(CamposImpresion, MemoDeLaLineaEnFilasDeContinuacionYEnElPieHastaSuNumeroDeLineas)
{
    const QString memo = QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece") + kCRLF
                         + QStringLiteral("catorce quince") + kCRLF + QStringLiteral("dieciseis");
    Formato(QStringLiteral("F1"),
            Texto({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=250"),
                   QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"), QStringLiteral("[LINEAS]"),
                   QStringLiteral("Camp=10;0;40;Texto;0;J"), QStringLiteral("Text=150;0;0;IMPORTE"),
                   QStringLiteral("[PIE]"), QStringLiteral("Camp=10;260;80;Notas;2;I")}),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = MotorConMemo();
    Documento(QStringLiteral("A"), 1);
    m.Temporal->First();
    m.Temporal->Edit();
    m.Temporal->FieldByName(QStringLiteral("Notas"))->SetAsString(QStringLiteral("ALFA") + kCRLF + QStringLiteral("BETA")
                                                                  + kCRLF + QStringLiteral("GAMMA"));
    m.Temporal->Post();
    LineaMemo(1, memo);
    LineaMemo(2, QStringLiteral("postrera"));
    m.ImprimirDocumento();

    // The rows the run added: the line's keys, LineaMemo 1, 2 …, the last one marked.
    QStringList filas;
    QList<int> numeros;
    for (m.LTemporal->First(); !m.LTemporal->Eof(); m.LTemporal->Next()) {
        if (m.LTemporal->FieldByName(QStringLiteral("LineaMemo"))->AsInteger() == 0) continue;
        EXPECT_EQ(m.LTemporal->FieldByName(QStringLiteral("Linea"))->AsInteger(), 1);
        numeros << m.LTemporal->FieldByName(QStringLiteral("LineaMemo"))->AsInteger();
        filas << m.LTemporal->FieldByName(QStringLiteral("Texto"))->AsString();
    }
    ASSERT_GE(filas.size(), 3) << filas.join(u'|').toStdString();
    for (qsizetype i = 0; i < numeros.size(); ++i) EXPECT_EQ(numeros.at(i), i + 1);
    EXPECT_TRUE(filas.last().endsWith(QLatin1String("dieciseis<ULTIMALINEA>")));
    EXPECT_EQ(filas.filter(QStringLiteral("<ULTIMALINEA>")).size(), 1);

    CargarTrabajo();
    // The first wrapped line on the line itself, the others on the next lines, then line 2.
    EXPECT_TRUE(Franja(0, 100).startsWith(QLatin1String("uno dos"))) << Franja(0, 100).toStdString();
    EXPECT_TRUE(Franja(0, 100).endsWith(QLatin1String("IMPORTE")));
    const int ultima = 100 + 5 * int(filas.size());
    EXPECT_EQ(Franja(0, ultima), QStringLiteral("dieciseis"));
    EXPECT_EQ(Franja(0, ultima + 5), QStringLiteral("postrera IMPORTE"));
    const QString todo = documento->page(0)->text(QRectF()).simplified();
    EXPECT_EQ(todo.count(QLatin1String("IMPORTE")), 2);
    EXPECT_FALSE(todo.contains(QLatin1String("ULTIMALINEA")));
    // The foot prints two of its three lines.
    EXPECT_EQ(Franja(0, 260), QStringLiteral("ALFA"));
    EXPECT_TRUE(todo.contains(QLatin1String("BETA")));
    EXPECT_FALSE(todo.contains(QLatin1String("GAMMA")));
}

TEST_F(CamposImpresion, PaginaContinuaConMemoExpandidoAntesDeLasLineas)
{
    const QString memo = QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece") + kCRLF
                         + QStringLiteral("dieciseis");
    Formato(QStringLiteral("F1"),
            Texto({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=150"),
                   QStringLiteral("FinLineasContinuo=250"), QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"),
                   QStringLiteral("[LINEAS]"), QStringLiteral("Camp=10;0;40;Texto;0;I"), QStringLiteral("[PIE]"),
                   QStringLiteral("Text=10;260;0;PIE")}),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = MotorConMemo();
    Documento(QStringLiteral("A"), 1);
    LineaMemo(1, memo);
    LineaMemo(2, QStringLiteral("postrera"));
    m.ImprimirDocumento();
    int filas = 0;
    for (m.LTemporal->First(); !m.LTemporal->Eof(); m.LTemporal->Next())
        if (m.LTemporal->FieldByName(QStringLiteral("LineaMemo"))->AsInteger() > 0) ++filas;
    ASSERT_GE(filas, 2);
    CargarTrabajo();
    EXPECT_EQ(documento->numPages(), 1);
    const QString todo = documento->page(0)->text(QRectF()).simplified();
    EXPECT_EQ(todo.count(QLatin1String("dieciseis")), 1) << todo.toStdString();
    EXPECT_EQ(Franja(0, 100 + 5 * filas), QStringLiteral("dieciseis"));
    EXPECT_EQ(Franja(0, 105 + 5 * filas), QStringLiteral("postrera"));
}

TEST_F(CamposImpresion, SimulacionImprimeLosNombres)
{
    FormularioLlamadorImpreso = QStringLiteral("fGENEIMPR");
    Formato(QStringLiteral("F1"),
            Texto({QStringLiteral("[CABECERA]"), QStringLiteral("Camp=10;10;0;CodigoArticulo"),
                   QStringLiteral("Conc=10;22;0;Nombre"), QStringLiteral("[PIE]"), QStringLiteral("ISum=Importe"),
                   QStringLiteral("Suma=10;270;0;Importe")}),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor(false);
    Documento(QStringLiteral("A"), 1);
    m.ImprimirDocumento();
    CargarTrabajo();
    EXPECT_EQ(Franja(0, 10), AbreviarNombre(QStringLiteral("CodigoArticulo"), 1));
    EXPECT_EQ(Franja(0, 22), QStringLiteral("Nombre"));
    EXPECT_EQ(Franja(0, 270), QStringLiteral("Importe"));
}
