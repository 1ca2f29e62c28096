// Filled by the message-box presenter of the kernel.
