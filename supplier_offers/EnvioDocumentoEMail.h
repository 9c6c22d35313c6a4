#pragma once
// The e-mail of a request or an offer to its supplier: the document is printed through its
// document listing form into a new PDF file of the temporary folder (a new identifier, "_" and
// the number) with the supplier's e-mail format; after RetardoGrabacionPDF the file goes to the
// kernel's mail service for the supplier. Nothing is printed or sent without the right to
// "Listado de Documento de Oferta a Proveedor"; the mail service is not called when the
// document does not exist or no file was written. A failure is handed to the kernel's
// exception handling.
void EnviarSolicitudPorEMail(int NumeroSolicitud);
void EnviarOfertaPorEMail(int NumeroOferta);
