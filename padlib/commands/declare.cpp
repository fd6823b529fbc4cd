/*
 * Builds a command object from its code, sub-code, selector and payload, and runs it through doCmd
 * when the payload fits. Also passes on the exchange's initialisation state.
 */
#include "commands/declare.h"

#include "exchange/exchange.h"

namespace kpad::cmd {

std::shared_ptr<keyCmdBase> exchange(const char* name, uint8_t code, uint8_t subCode, int selector,
                                     bool fragmented, Payload payload) {
    auto cmd = std::make_shared<keyCmdBase>(name);
    cmd->cmdCode = code;
    cmd->subCode = subCode;
    cmd->multiPart = fragmented;
    if (selector != kNoSelector) cmd->payload.push_back(uint8_t(selector));
    Bytes rest = payload.take();
    cmd->payload.insert(cmd->payload.end(), rest.begin(), rest.end());
    // A sub-code uses up one byte of payload room. A command that is too large comes back without
    // ever reaching doCmd.
    if (cmd->payload.size() <= (subCode > 0 ? kMaxPayloadWithSub : kMaxPayload)) doCmd(cmd);
    return cmd;
}

bool libraryInitialised() { return initialised(); }

}  // namespace kpad::cmd
