wishbottle input 1
scene 0
size 64 8192
levelPart 0
end 0
