#include "qz/engine/base/errortag/util/TaggingLogger.h"

namespace qz::engine::base::errortag::util {

void TaggingLogger::debug(const char* source, const char* text1, const char* text2, const char* text3,
                          const char* text4, const char* text5)
{
    wrapped_->debug(source, text1, text2, text3, text4, text5);
}

void TaggingLogger::info(const char* source, const char* text1, const char* text2, const char* text3,
                         const char* text4, const char* text5)
{
    wrapped_->info(source, text1, text2, text3, text4, text5);
}

void TaggingLogger::warning(const char* source, const char* text1, const char* text2, const char* text3,
                            const char* text4, const char* text5)
{
    wrapped_->warning(source, text1, text2, text3, text4, text5);
}

void TaggingLogger::error(const char* source, const char* text1, const char* text2, const char* text3,
                          const char* text4, const char* text5)
{
    wrapped_->error(source, text1, text2, text3, text4, text5);
}

void TaggingLogger::debugText(const char* ignored, const char* text)
{
    wrapped_->debugText(ignored, text);
}

void TaggingLogger::setLogLevel(int threshold)
{
    wrapped_->setLogLevel(threshold);
}

void TaggingLogger::setListenerLogLevel(int threshold)
{
    wrapped_->setListenerLogLevel(threshold);
}

void TaggingLogger::setListener(qz::sys::ILoggerListener* listener)
{
    wrapped_->setListener(listener);
}

void TaggingLogger::deliverQueuedMessages()
{
    wrapped_->deliverQueuedMessages();
}

} // namespace qz::engine::base::errortag::util
