# Build-time generated sources for tirvolo_core.
