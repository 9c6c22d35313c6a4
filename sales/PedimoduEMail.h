#pragma once
// What the order's e-mail and the web order's answer share (PedimoduEMail.cpp).
#include <QString>

namespace pedimodu_email {

// The progress window "Listado de Pedidos" of one sending, closed on every path.
class Progreso
{
public:
    explicit Progreso(const QString &Mensaje);
    ~Progreso();
    void Mensaje(const QString &Texto);
    Progreso(const Progreso &) = delete;
    Progreso &operator=(const Progreso &) = delete;
};

// The first row of a statement on the company database, trimmed; empty when it fails.
QString Primera(const QString &Sentencia);
// Presets the order confirmation for one order of one customer, whatever its date, to be
// listed without the direct-print flag.
void PresetsPedido(int Numero, int Cliente);
// With the right to the order confirmation: opens it minimised, lists the preset order into
// the file, closes it and waits the PDF delay; true when the file was written. Without the
// right the presets are withdrawn and nothing is listed.
bool ListarPedidoEnPDF(const QString &Archivo);

} // namespace pedimodu_email
