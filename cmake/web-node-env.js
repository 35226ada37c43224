// Programs built for node read the environment of the process that runs
// them (ORV_SCREEN, ORV_UPDATE_FIXTURES, ...), as their native builds do.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
