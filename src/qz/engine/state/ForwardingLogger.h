#pragma once

#include "qz/string/DynamicString.h"
#include "qz/sys/ILogger.h"

namespace qz::engine::state {

/// Implements a logging front (Interface, with the engine logger's four message
/// operations) by handing every message unchanged to an engine logger it does not own.
/// The name identifies the front; it is not added to the messages.
template <typename Interface>
class ForwardingLogger : public Interface
{
public:
    ForwardingLogger(const qz::string::DynamicString& name, qz::sys::ILogger* logger) : m_logger(logger), m_name(name)
    {
    }

    void debug(const char* source, const char* text1, const char* text2 = nullptr, const char* text3 = nullptr,
               const char* text4 = nullptr, const char* text5 = nullptr) override
    {
        m_logger->debug(source, text1, text2, text3, text4, text5);
    }
    void info(const char* source, const char* text1, const char* text2 = nullptr, const char* text3 = nullptr,
              const char* text4 = nullptr, const char* text5 = nullptr) override
    {
        m_logger->info(source, text1, text2, text3, text4, text5);
    }
    void warning(const char* source, const char* text1, const char* text2 = nullptr, const char* text3 = nullptr,
                 const char* text4 = nullptr, const char* text5 = nullptr) override
    {
        m_logger->warning(source, text1, text2, text3, text4, text5);
    }
    void error(const char* source, const char* text1, const char* text2 = nullptr, const char* text3 = nullptr,
               const char* text4 = nullptr, const char* text5 = nullptr) override
    {
        m_logger->error(source, text1, text2, text3, text4, text5);
    }

    qz::sys::ILogger* getLogger() const { return m_logger; }
    const qz::string::DynamicString& getName() const { return m_name; }

private:
    qz::sys::ILogger* m_logger;
    qz::string::DynamicString m_name;
};

/// The four message operations of a logging front, as the engine logger has them.
#define QZ_LOGGING_FRONT_OPERATIONS                                                                               \
    virtual void debug(const char* source, const char* text1, const char* text2 = nullptr,                       \
                       const char* text3 = nullptr, const char* text4 = nullptr, const char* text5 = nullptr) = 0; \
    virtual void info(const char* source, const char* text1, const char* text2 = nullptr,                        \
                      const char* text3 = nullptr, const char* text4 = nullptr, const char* text5 = nullptr) = 0;  \
    virtual void warning(const char* source, const char* text1, const char* text2 = nullptr,                     \
                         const char* text3 = nullptr, const char* text4 = nullptr,                               \
                         const char* text5 = nullptr) = 0;                                                       \
    virtual void error(const char* source, const char* text1, const char* text2 = nullptr,                       \
                       const char* text3 = nullptr, const char* text4 = nullptr, const char* text5 = nullptr) = 0;

} // namespace qz::engine::state
