#pragma once
// The exception classes of the service clients and the complete table of their failure
// messages. A message is always a fixed English prefix followed by the particulars; the action
// the user started shows it unchanged.
//
// The general exception class of the clients is EProgramError: the HTTP failures of the
// delivery-date, net-price, order-id and silent-check clients are raised as EProgramError
// itself. Transport failures below HTTP are EHttpTransportError (http_client.h).
#include "core/base/program_error.h"

#include <QString>

namespace zembrix {

// Datasheet, top-feature and unit queries of the product-data service.
class EPdhDatasheetException : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// Document-list query of the product-data service.
class EPdhMediaAssetsException : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// Answer of the delivery-date service.
class EDeliveryDateException : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// Answer of the net-price service.
class EPricingException : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// Answer of the order-id service.
class EOrderIdException : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// Material-information request.
class EMisException : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// A routine was handed a value it cannot take.
class EArgumentException : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// The clients of the maker's services; each has its own headers and messages.
enum class ServiceClient {
    Datasheet,    // datasheet, top features and units (product-data GraphQL)
    MediaAssets,  // document list (product-data GraphQL)
    DeliveryDate, // order simulation
    Pricing,      // net prices
    OrderId,      // order-id lookup
    MaterialInfo, // material information
    SilentCheck,  // silent configuration check (web site)
};

// The message for an HTTP status other than 200. `orderId` is used by the order-id client only.
QString HttpFailureMessage(ServiceClient client, int status, const QString& reasonPhrase,
                           const QString& orderId = {});

// What the client could not do, for an exchange that brought no answer: the message of such a
// failure is this + ": " + the transport's own text, so that the user learns which of the
// program's services failed and not only that some host could not be reached.
QString ServiceFailedAction(ServiceClient client);

// Raises the HTTP failure in the client's class: EPdhDatasheetException, EPdhMediaAssetsException,
// EMisException, or EProgramError for the delivery-date, net-price, order-id and silent-check
// clients.
[[noreturn]] void RaiseHttpFailure(ServiceClient client, int status, const QString& reasonPhrase,
                                   const QString& orderId = {});

// The message for an answer that cannot be read: the product-data clients carry the reason and
// the first 1000 characters of the answer, the delivery-date, net-price and order-id clients the
// answer without the reason, cut the same way (a message box cannot show a megabyte of text). The material-information and silent-check clients pass their
// answers on unread and have no such message.
QString UnreadableAnswerMessage(ServiceClient client, const QString& reason, const QString& answer);

// Raises the unreadable-answer failure in the client's own class.
[[noreturn]] void RaiseUnreadableAnswer(ServiceClient client, const QString& reason, const QString& answer);

} // namespace zembrix
